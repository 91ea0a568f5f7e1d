/* SPDX-License-Identifier: MIT */
#include "runStatus.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "common/reportBlock.h"

void funcEndDump(RunStatus status, const char *format, ...) {
  if (format != NULL) {
    va_list arguments;
    va_start(arguments, format);
    fputs("quilldump: ", stderr);
    vfprintf(stderr, format, arguments);
    fputc('\n', stderr);
    va_end(arguments);
  }
  /* A reader that has gone ends the dump as it ends cat: by SIGPIPE, quietly. */
  const ReportOutcome outcome = funcReportOutcome();
  if (outcome == REPORT_READER_GONE) funcEndByClosedPipe();
  if (outcome == REPORT_LOST) status = RUN_TROUBLE;
  exit(funcFinishReport(status));
}

void funcEndOutOfMemory(void) { funcEndDump(RUN_TROUBLE, "not enough memory"); }
