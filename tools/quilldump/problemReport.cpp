/* SPDX-License-Identifier: MIT */
#include "problemReport.h"

#include <stdarg.h>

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

void funcShowByte(unsigned char byte, char (*text)[8]) {
  if (byte >= 0x20 && byte < 0x7f) {
    snprintf(*text, sizeof *text, "'%c'", byte);
  } else {
    snprintf(*text, sizeof *text, "0x%02x", byte);
  }
}
