/* SPDX-License-Identifier: MIT */
/* The report: standard output, or a stream of the program's own that writes
   to standard output (the edit programs' record blocks). A program that
   cannot write it ends with a non-zero status and says so in one line on
   standard error. Header-only. */
#ifndef QUILL_REPORT_STREAM_H
#define QUILL_REPORT_STREAM_H

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

/* The stream every line of the report is written to: stdout until a
   program gives its report a stream of its own. */
inline FILE *g_reportStream = stdout;

/* Where a program holds report bytes apart from the stream (the record
   blocks): writes them out and returns 0 when they, or any before them,
   could not be written. NULL while none are held. */
inline int (*g_sendHeldReport)(void) = NULL;

/* Call first in main: a closed pipe then fails the write instead of killing
   the process unseen. */
static inline void funcStartReport(void) { signal(SIGPIPE, SIG_IGN); }

/* Flushes the report; returns status, or 1 in place of 0 when the report
   could not be written. */
static inline int funcFinishReport(int status) {
  const bool heldSent = g_sendHeldReport == NULL || g_sendHeldReport() != 0;
  if (fflush(g_reportStream) != 0 || ferror(g_reportStream) || !heldSent) {
    fprintf(stderr, "%s: the report could not be written to standard output\n", program_invocation_short_name);
    return status != 0 ? status : 1;
  }
  return status;
}

/* Ends the process with status once the report is flushed. */
[[noreturn]] static inline void funcExitReport(int status) { exit(funcFinishReport(status)); }

#endif
