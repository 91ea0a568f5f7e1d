/* SPDX-License-Identifier: MIT */
#include "runStatus.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "common/reportStream.h"

void funcEndDump(RunStatus status, const char *format, ...) {
  if (format != NULL) {
    va_list arguments;
    va_start(arguments, format);
    fputs("quilldump: ", stderr);
    vfprintf(stderr, format, arguments);
    fputc('\n', stderr);
    va_end(arguments);
  }
  if (fflush(stdout) != 0 || ferror(stdout)) status = RUN_TROUBLE;
  exit(funcFinishReport(status));
}

void funcEndOutOfMemory(void) { funcEndDump(RUN_TROUBLE, "not enough memory"); }
