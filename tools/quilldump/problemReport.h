/* SPDX-License-Identifier: MIT */
/* The problems that --check finds, one line each on standard output:
   "FILE: record N: FIELD: what is wrong", N counted from 1. */
#ifndef QUILLDUMP_PROBLEM_REPORT_H
#define QUILLDUMP_PROBLEM_REPORT_H

#include <stdio.h>

/* A piece at the end of a binary file shorter than a record: its length and
   the record size. */
#define TORN_RECORD_FIELD   "size"
#define TORN_RECORD_PROBLEM "%ld bytes at the end are no whole record of %d bytes"

/* Problems reported so far. */
extern long g_problemCount;

/* Prints one problem of record recordNumber (from 1) of path; what is a
   printf format. */
__attribute__((format(printf, 4, 5))) void funcReportProblem(const char *path, long recordNumber, const char *field,
                                                             const char *what, ...);

/* The same line on standard error, after "quilldump: ", for a problem met
   while writing the records. */
__attribute__((format(printf, 4, 5))) void funcWarnProblem(const char *path, long recordNumber, const char *field,
                                                           const char *what, ...);

/* A byte as a message shows it: 'x' when printable, 0x1b otherwise. */
void funcShowByte(unsigned char byte, char (*text)[8]);

#endif
