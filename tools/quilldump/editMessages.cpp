/* SPDX-License-Identifier: MIT */
#include "editMessages.h"

#include <string.h>

#include "problemReport.h"

// Splits each message of a verdict at its newlines and reports every non-empty piece as a problem
// of its own, so the message "a\n\nb\n" gives two problem lines, "a" and "b".
void funcReportVerdict(const char *path, int recordNumber, const EditVerdict *verdict, const char *const *captions) {
  for (int i = 0; i < verdict->count; i++) {
    const VerdictMessage *message = &verdict->messages[i];
    const char *field = message->field == VERDICT_LINE ? "line" : captions[message->field];
    for (const char *line = message->text; *line != '\0';) {
      const size_t lineLength = strcspn(line, "\n");
      if (lineLength > 0) funcReportProblem(path, recordNumber, field, "%.*s", (int)lineLength, line);
      line += lineLength;
      if (*line == '\n') line++;
    }
  }
}
