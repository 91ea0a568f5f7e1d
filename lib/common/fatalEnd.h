/* SPDX-License-Identifier: MIT */
/* The one way a run ends on a fatal error, like errx: the message and the
   status at the failure site. The output being written is discarded first. */
#ifndef QUILL_FATAL_END_H
#define QUILL_FATAL_END_H

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

#include "common/reportBlock.h"

/* Discards the output the run is writing: set by the new-output code while
   one is open (newOutputFile.h), so that a program that writes none links
   none of it. */
inline void (*g_discardOutputBeingWritten)(void) = NULL;

/* The last step: ends the process with status once the report is flushed.
   A harness that runs a program's whole run in its own process replaces it
   to get the status back; should it return, the process ends all the same. */
inline void (*g_fatalEndFinalStep)(int status) = funcExitReport;

/* The message once more on standard error, for a report that goes to a file
   or a pipe: whole, after the program's name, without the blank lines
   around it, ending with one newline. */
static inline void funcEchoFatalMessage(const char *format, va_list arguments) {
  char text[1024];
  const int length = vsnprintf(text, sizeof text, format, arguments);
  if (length < 0) return;
  const char *start = text;
  const char *end = text + ((size_t)length < sizeof text ? (size_t)length : sizeof text - 1);
  while (start < end && *start == '\n') start++;
  while (end > start && end[-1] == '\n') end--;
  fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, (int)(end - start), start);
}

/* Discards the output being written, reports the message (and says it on
   standard error when standard output is not a terminal), finishes the
   report and ends the run with status. */
[[noreturn]] __attribute__((format(printf, 2, 3))) static inline void funcFatalEnd(int status, const char *format,
                                                                                   ...) {
  if (g_discardOutputBeingWritten != NULL) g_discardOutputBeingWritten();
  va_list arguments;
  va_start(arguments, format);
  va_list echo;
  va_copy(echo, arguments);
  funcReportVprintf(format, arguments);
  va_end(arguments);
  if (!isatty(STDOUT_FILENO)) funcEchoFatalMessage(format, echo);
  va_end(echo);
  g_fatalEndFinalStep(status);
  funcExitReport(status);
}

/* A key array that cannot be allocated or grown: the run never goes on with
   a missing array. */
[[noreturn]] static inline void funcEndOutOfKeyMemory(void) {
  funcFatalEnd(1, "\nError: not enough memory for the key arrays, the process is terminating abnormally\n");
}

#endif
