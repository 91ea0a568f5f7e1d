/* SPDX-License-Identifier: MIT */
/* The problems that --check finds, one line each on standard output:
   "FILE: record N: FIELD: what is wrong", N counted from 1; among them
   the verdicts of the edits' rules on the lines of a text input. */
#ifndef QUILLDUMP_PROBLEM_REPORT_H
#define QUILLDUMP_PROBLEM_REPORT_H

#include <stdio.h>

#include "common/editVerdict.h"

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

/* Prints each non-empty line of every message of verdict (an edit's rules
   on one input line) as a problem of record recordNumber of path, named by
   the caption of its field (captions, by field index) or "line". */
void funcReportVerdict(const char *path, int recordNumber, const EditVerdict *verdict, const char *const *captions);

/* The rules of an edit on one input line: they fill verdict and return
   whether the line is valid. */
typedef bool (*LineRules)(char *line, EditVerdict *verdict);

/* Checks every line of file (path) through rules, as the edit reads it with
   a line buffer of lineSize bytes (at most 128), and reports the verdict of
   each line that is too long or not valid. */
void funcCheckEditLines(FILE *file, const char *path, int lineSize, LineRules rules, const char *const *captions);

/* A byte as a message shows it: 'x' when printable, 0x1b otherwise. */
void funcShowByte(unsigned char byte, char (*text)[8]);

#endif
