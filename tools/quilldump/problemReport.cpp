/* SPDX-License-Identifier: MIT */
#include "problemReport.h"

#include <stdarg.h>
#include <string.h>

#include "common/editReport.h"
#include "common/nulBytes.h"
#include "quill.h"

// Prints problems in one form, "path: record n: field: text". Those found by a check go to
// standard output and raise g_problemCount, which funcCheckFile compares before and after a file;
// warnings go to standard error and leave it alone. funcCheckEditLines reads text input line by
// line, lets the rules fill a verdict and passes it to funcReportVerdict.
long g_problemCount = 0;

static void funcPrintProblem(FILE *stream, const char *path, long recordNumber, const char *field, const char *what,
                             va_list arguments) {
  fprintf(stream, "%s: record %ld: %s: ", path, recordNumber, field);
  vfprintf(stream, what, arguments);
  fputc('\n', stream);
}

void funcReportProblem(const char *path, long recordNumber, const char *field, const char *what, ...) {
  va_list arguments;
  va_start(arguments, what);
  funcPrintProblem(stdout, path, recordNumber, field, what, arguments);
  va_end(arguments);
  g_problemCount++;
}

void funcWarnProblem(const char *path, long recordNumber, const char *field, const char *what, ...) {
  va_list arguments;
  va_start(arguments, what);
  fputs("quilldump: ", stderr);
  funcPrintProblem(stderr, path, recordNumber, field, what, arguments);
  va_end(arguments);
}

void funcReportVerdict(const char *path, int recordNumber, const EditVerdict *verdict, const char *const *captions) {
  for (int i = 0; i < verdict->count; i++) {
    const VerdictMessage *message = &verdict->messages[i];
    // VERDICT_LINE stands for the whole line and is sorted out before field is used as an index.
    const char *field = message->field == VERDICT_LINE ? "line" : captions[message->field];
    for (const char *line = message->text; *line != '\0';) {
      const size_t lineLength = strcspn(line, "\n");
      if (lineLength > 0) funcReportProblem(path, recordNumber, field, "%.*s", (int)lineLength, line);
      line += lineLength;
      if (*line == '\n') line++;
    }
  }
}

void funcCheckEditLines(FILE *file, const char *path, int lineSize, LineRules rules, const char *const *captions) {
  static EditVerdict verdict;
  char line[128];
  // The edit's own line size applies, up to the 128 bytes of the buffer.
  const int size = lineSize < (int)sizeof line ? lineSize : (int)sizeof line;
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, size, file)) != FGETS_END_OF_INPUT) {
    ++recordNumber;
    // One verdict serves all lines, so the messages of the line before must go first.
    funcClearVerdict(&verdict);
    if (readResult == FGETS_LINE_TOO_LONG) {
      funcAddVerdictMessage(&verdict, VERDICT_LINE, LINE_TOO_LONG_FORMAT, size - 1);
    } else if (readResult == FGETS_LINE_HOLDS_NUL) {
      /* An invalid record to the edit, whatever its fields say. */
      funcAddVerdictMessage(&verdict, VERDICT_LINE, "record holds a NUL byte\n");
      funcMarkNulBytes(line, size);
      // The result is not needed: the line is reported in any case, with what the rules add.
      rules(line, &verdict);
    } else if (rules(line, &verdict)) {
      // A line the rules accept is passed over, even if its verdict holds messages.
      continue;
    }
    funcReportVerdict(path, recordNumber, &verdict, captions);
  }
}

void funcShowByte(unsigned char byte, char (*text)[8]) {
  if (byte >= 0x20 && byte < 0x7f) {
    snprintf(*text, sizeof *text, "'%c'", byte);
  } else {
    snprintf(*text, sizeof *text, "0x%02x", byte);
  }
}
