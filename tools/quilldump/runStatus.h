/* SPDX-License-Identifier: MIT */
/* quilldump's exit statuses, as cmp and diff give theirs, and its end when
   memory runs out. */
#ifndef QUILLDUMP_RUN_STATUS_H
#define QUILLDUMP_RUN_STATUS_H

enum RunStatus {
  RUN_CLEAN = 0,    /* every record written, or no problem found */
  RUN_PROBLEMS = 1, /* a problem found in a file (a torn last record too) */
  RUN_TROUBLE = 2   /* a usage error, a file not read, standard output not written, no memory */
};

/* The worse of two statuses. */
static inline RunStatus funcWorseStatus(RunStatus a, RunStatus b) { return a > b ? a : b; }

/* Says "quilldump: not enough memory" on standard error and ends the
   process with RUN_TROUBLE. Also the handler of a failed new. */
[[noreturn]] void funcEndOutOfMemory(void);

#endif
