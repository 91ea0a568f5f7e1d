/* SPDX-License-Identifier: MIT */
/* The command line of a program of the suite: it takes no arguments but
   --help and --version. The program's build defines QUILL_PROGRAM_NAME and
   QUILL_VERSION. Header-only. */
#ifndef QUILL_PROGRAM_ARGUMENTS_H
#define QUILL_PROGRAM_ARGUMENTS_H

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "common/reportBlock.h"
#include "common/versionNotice.h"

#if !defined(QUILL_PROGRAM_NAME) || !defined(QUILL_VERSION)
#error "a program's build defines QUILL_PROGRAM_NAME and QUILL_VERSION"
#endif

/* Descriptors 0, 1 and 2 open, a closed one on /dev/null the other way
   round (input for writing, output and error for reading), so that no data
   file is ever opened in their place (and written as the report), and a
   report that was meant for a closed output fails as it is written. A run
   that cannot make sure of them ends at once. */
static inline void funcOpenStandardDescriptors(void) {
  for (int fd = 0; fd <= 2; fd++) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (opened != fd) _exit(127);
  }
}

/* The first statement of main; it makes sure of the standard descriptors. Without arguments it returns at once. Else
   the run ends before any file or screen is opened: --help prints the usage
   (the line usage says what the program reads, writes and prints) and
   --version the version with the copyright and licence on standard
   output, status 0; anything else says so on standard error, status 2. */
static inline void funcTakeNoArguments(int argc, char **argv, const char *usage) {
  funcOpenStandardDescriptors();
  if (argc <= 1) return;
  funcStartReport();
  if (argc == 2 && strcmp(argv[1], "--help") == 0) {
    funcReportPrintf("Usage: %s [--help | --version]\n%s\nSee man %s\n", QUILL_PROGRAM_NAME, usage, QUILL_PROGRAM_NAME);
    funcExitReport(0);
  }
  if (argc == 2 && strcmp(argv[1], "--version") == 0) {
    funcReportPrintf("%s (Quill) %s\n" QUILL_VERSION_NOTICE, QUILL_PROGRAM_NAME, QUILL_VERSION);
    funcExitReport(0);
  }
  fprintf(stderr, "%s: takes no arguments (try '%s --help')\n", QUILL_PROGRAM_NAME, QUILL_PROGRAM_NAME);
  exit(2);
}

#endif
