/* SPDX-License-Identifier: MIT */
/* The one way a run ends on a fatal error, like errx: the message and the
   status at the failure site. The output being written (newOutputFile.h)
   is discarded first. */
#ifndef QUILL_FATAL_END_H
#define QUILL_FATAL_END_H

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

#include "common/reportStream.h"

/* Discards the output a run is writing, if any (newOutputFile.cpp). */
void funcDiscardOutputBeingWritten(void);

/* Run before the message is printed (stockpad restores the terminal). */
inline void (*g_beforeFatalEnd)(void) = NULL;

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

/* Discards the output being written, runs the "before ending" step, prints
   the message on the report stream (and on standard error when standard
   output is not a terminal), finishes the report and ends the run with
   status. */
[[noreturn]] __attribute__((format(printf, 2, 3))) static inline void funcFatalEnd(int status, const char *format,
                                                                                   ...) {
  funcDiscardOutputBeingWritten();
  if (g_beforeFatalEnd != NULL) g_beforeFatalEnd();
  va_list arguments;
  va_start(arguments, format);
  va_list echo;
  va_copy(echo, arguments);
  vfprintf(g_reportStream, format, arguments);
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
