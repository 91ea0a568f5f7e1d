/* SPDX-License-Identifier: MIT */
#include "editMessages.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "problemReport.h"

static FILE *g_caught;
static char *g_caughtText;
static size_t g_caughtSize;
static FILE *g_savedStdout;

void funcStartEditMessages(void) {
  if (g_caught == NULL) {
    g_caught = open_memstream(&g_caughtText, &g_caughtSize);
    if (g_caught == NULL) {
      perror("quilldump");
      exit(1);
    }
  }
  fflush(stdout);
  fseeko(g_caught, 0, SEEK_SET);
  g_savedStdout = stdout;
  stdout = g_caught; /* the edits print to stdout */
}

const char *funcEndEditMessages(size_t *length) {
  stdout = g_savedStdout;
  fflush(g_caught);
  *length = (size_t)ftello(g_caught);
  return g_caughtText;
}

/* Whether text (length bytes) mentions caption, in any case. */
static bool funcMentions(const char *text, size_t length, const char *caption) {
  const size_t captionLength = strlen(caption);
  for (size_t i = 0; i + captionLength <= length; i++) {
    if (strncasecmp(text + i, caption, captionLength) == 0) return true;
  }
  return false;
}

void funcReportEditMessages(const char *path, int recordNumber, const char *messages, size_t length,
                            const char *const *captions, int captionCount, const char *skippedPrefix) {
  const char *end = messages + length;
  for (const char *line = messages; line < end;) {
    const char *lineEnd = (const char *)memchr(line, '\n', (size_t)(end - line));
    if (lineEnd == NULL) lineEnd = end;
    const size_t lineLength = (size_t)(lineEnd - line);
    const bool skipped = skippedPrefix != NULL && strncmp(line, skippedPrefix, strlen(skippedPrefix)) == 0;
    if (lineLength > 0 && !skipped) {
      const char *field = "line";
      size_t fieldLength = 0;
      for (int i = 0; i < captionCount; i++) {
        if (strlen(captions[i]) > fieldLength && funcMentions(line, lineLength, captions[i])) {
          field = captions[i];
          fieldLength = strlen(captions[i]);
        }
      }
      funcReportProblem(path, recordNumber, field, "%.*s", (int)lineLength, line);
    }
    line = lineEnd + 1;
  }
}
