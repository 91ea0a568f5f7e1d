/* SPDX-License-Identifier: MIT */
/* quilldump's exit statuses, as cmp and diff give theirs, and the one way
   it ends. */
#ifndef QUILLDUMP_RUN_STATUS_H
#define QUILLDUMP_RUN_STATUS_H

enum RunStatus {
  RUN_CLEAN = 0,    /* every record written, or no problem found */
  RUN_PROBLEMS = 1, /* a problem found in a file (a torn last record too) */
  RUN_TROUBLE = 2   /* a usage error, a file not read, standard output not written, no memory */
};

/* The worse of two statuses. */
static inline RunStatus funcWorseStatus(RunStatus a, RunStatus b) { return a > b ? a : b; }

/* Ends the run: the reason, when format is not NULL, on standard error
   after "quilldump: " with a newline; then standard output is flushed, and
   the process ends with status, or with RUN_TROUBLE when standard output
   could not be written (which the report's end says). */
[[noreturn]] __attribute__((format(printf, 2, 3))) void funcEndDump(RunStatus status, const char *format, ...);

/* Ends the run with "not enough memory" and RUN_TROUBLE; also the handler
   of a failed new. */
[[noreturn]] void funcEndOutOfMemory(void);

#endif
