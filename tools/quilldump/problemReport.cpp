/* SPDX-License-Identifier: MIT */
#include "problemReport.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "common/editReport.h"
#include "quill.h"
#include "utf8Text.h"

// Prints findings as one-line problems and runs the lines of a text input through an edit's rules.
// Problems on standard output raise the count, while warnings on standard error leave it alone.
// For text input, each line is read, judged into a verdict that is cleared first, and reported by
// field caption; a UTF-8 problem is then reported on its own, even for a line the rules accept.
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

void funcCheckUtf8(const char *path, long recordNumber, const char *field, const unsigned char *text, size_t length) {
  const size_t at = funcFirstNonUtf8Byte(text, length);
  if (at == length) return;
  // The offset counts from 0 and is shown from 1, so a bad first byte is byte 1.
  funcReportProblem(path, recordNumber, field, "is not valid UTF-8: byte %zu is 0x%02x", at + 1, text[at]);
}

/* line without the caption and the colon it begins with, which the
   problem's field names already. */
static const char *funcWithoutCaption(const char *line, const char *caption) {
  const size_t length = strlen(caption);
  // Equal prefixes mean line has at least length bytes, so line[length] is at worst its
  // terminator.
  if (strncmp(line, caption, length) != 0 || line[length] != ':') return line;
  line += length + 1;
  while (*line == ' ') line++;
  return line;
}

/* Prints each non-empty line of every message of verdict as a problem of
   record recordNumber of path, named by the caption of its field or "line". */
static void funcReportVerdict(const char *path, int recordNumber, const EditVerdict *verdict,
                              const char *const *captions) {
  for (int i = 0; i < verdict->count; i++) {
    const VerdictMessage *message = &verdict->messages[i];
    const char *field = message->field == VERDICT_LINE ? "line" : captions[message->field];
    for (const char *line = message->text; *line != '\0';) {
      const size_t lineLength = strcspn(line, "\n");
      const char *shown = funcWithoutCaption(line, field);
      // The precision stops the print at the line's end, less what was skipped: of "sex: bad"
      // under the caption "sex", 8 bytes less 5 leave 3, "bad".
      const int shownLength = (int)(lineLength - (size_t)(shown - line));
      if (lineLength > 0) funcReportProblem(path, recordNumber, field, "%.*s", shownLength, shown);
      line += lineLength;
      if (*line == '\n') line++;
    }
  }
}

/* The caption of the field of line that byte at stands in, or "line". */
static const char *funcFieldAt(const char *line, size_t at, const TextRules *text) {
  // Starting below zero keeps the leading fields uncaptioned: with one of them, byte 0 of "a,120"
  // gives -1 and so "line", while byte 2 has passed one comma and gives caption 0.
  int field = -text->fieldsBeforeCaptions;
  for (size_t i = 0; i < at; i++) field += line[i] == ',';
  return field >= 0 && field < text->captionCount ? text->captions[field] : "line";
}

void funcCheckEditLines(EditInput *input, const char *path, const TextRules *text) {
  static EditVerdict verdict;
  char line[128];
  // The reader gets the smaller of the two sizes, so it neither overruns the buffer nor accepts a
  // line longer than lineSize allows.
  const int size = text->lineSize < (int)sizeof line ? text->lineSize : (int)sizeof line;
  int recordNumber = 0;
  for (;;) {
    const EditLine read = funcReadEditInputLine(input, line, size);
    if (read.result == FGETS_END_OF_INPUT) break;
    ++recordNumber;
    funcClearVerdict(&verdict);
    /* Where the line stops being UTF-8, found before the rules split it. */
    const size_t length = strlen(line);
    const size_t nonUtf8 =
        read.result == FGETS_LINE_TOO_LONG ? length : funcFirstNonUtf8Byte((const unsigned char *)line, length);
    const char *nonUtf8Field = nonUtf8 < length ? funcFieldAt(line, nonUtf8, text) : NULL;
    // Copied now because the rules get the line as writable text. When nothing is wrong, or the
    // line is too long, the index is length and this reads the terminator.
    const unsigned char nonUtf8Byte = (unsigned char)line[nonUtf8];
    bool valid = false;
    if (read.result == FGETS_LINE_TOO_LONG) {
      funcAddVerdictMessage(&verdict, VERDICT_LINE, LINE_TOO_LONG_FORMAT, size - 1);
    } else if (read.result == FGETS_LINE_HOLDS_NUL) {
      /* An invalid record to the edit, whatever its fields say. */
      funcAddVerdictMessage(&verdict, VERDICT_LINE, "record holds a NUL byte\n");
      // Run for its messages alone: the result is dropped, so valid stays false and the verdict is
      // reported.
      text->rules(line, &verdict);
    } else {
      valid = text->rules(line, &verdict);
    }
    if (!valid) funcReportVerdict(path, recordNumber, &verdict, text->captions);
    if (nonUtf8Field != NULL) {
      funcReportProblem(path, recordNumber, nonUtf8Field, "is not valid UTF-8: byte %zu of the line is 0x%02x",
                        nonUtf8 + 1, nonUtf8Byte);
    }
  }
}

// The pointer to a whole array lets sizeof give 8; the longer form, as 0x1b, needs 5 with its
// terminator.
void funcShowByte(unsigned char byte, char (*text)[8]) {
  if (byte >= 0x20 && byte < 0x7f) {
    snprintf(*text, sizeof *text, "'%c'", byte);
  } else {
    snprintf(*text, sizeof *text, "0x%02x", byte);
  }
}
