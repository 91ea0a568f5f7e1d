/* SPDX-License-Identifier: MIT */
/* The one way a run ends on a fatal error, like errx: the message and the
   status at the failure site. The output being written (newOutputFile.h)
   is discarded first. */
#ifndef QUILL_FATAL_END_H
#define QUILL_FATAL_END_H

#include <stdarg.h>
#include <stdio.h>

#include "common/reportStream.h"

/* Discards the output a run is writing, if any (newOutputFile.cpp). */
void funcDiscardOutputBeingWritten(void);

/* Run before the message is printed (stockpad restores the terminal). */
inline void (*g_beforeFatalEnd)(void) = NULL;

/* The last step: ends the process with status once the report is flushed.
   A harness that runs a program's whole run in its own process replaces it
   to get the status back; should it return, the process ends all the same. */
inline void (*g_fatalEndFinalStep)(int status) = funcExitReport;

/* Discards the output being written, runs the "before ending" step, prints the message on the report stream,
   finishes the report and ends the run with status. */
[[noreturn]] __attribute__((format(printf, 2, 3))) static inline void funcFatalEnd(int status, const char *format,
                                                                                   ...) {
  funcDiscardOutputBeingWritten();
  if (g_beforeFatalEnd != NULL) g_beforeFatalEnd();
  va_list arguments;
  va_start(arguments, format);
  vfprintf(g_reportStream, format, arguments);
  va_end(arguments);
  g_fatalEndFinalStep(status);
  funcExitReport(status);
}

/* A key array that cannot be allocated or grown: the run never goes on with
   a missing array. */
[[noreturn]] static inline void funcEndOutOfKeyMemory(void) {
  funcFatalEnd(1, "\nError: not enough memory for the key arrays, the process is terminating abnormally\n");
}

#endif
