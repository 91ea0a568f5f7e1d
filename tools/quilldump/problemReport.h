/* SPDX-License-Identifier: MIT */
/* The problems that --check finds, one line each on standard output:
   "FILE: record N: FIELD: what is wrong", N counted from 1; among them
   the verdicts of the edits' rules on the lines of a text input. */
#ifndef QUILLDUMP_PROBLEM_REPORT_H
#define QUILLDUMP_PROBLEM_REPORT_H

#include <stddef.h>

#include "common/editVerdict.h"
#include "editLines.h"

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

/* Reports text (length bytes), the field of a record, when it is not valid
   UTF-8, naming the first byte that is not. */
void funcCheckUtf8(const char *path, long recordNumber, const char *field, const unsigned char *text, size_t length);

/* The rules of an edit on one input line: they fill verdict and return
   whether the line is valid. */
typedef bool (*LineRules)(char *line, EditVerdict *verdict);

/* How an edit reads its lines. */
struct TextRules {
  int lineSize; /* its line buffer, at most 128 bytes */
  LineRules rules;
  const char *const *captions; /* by field index */
  int captionCount;
  int fieldsBeforeCaptions; /* comma-separated fields of a line before the first captioned one */
};

/* Checks every line of input (path) through text's rules, as the edit reads
   it, and reports the verdict of each line that is too long or not valid,
   and the field of each line that is not valid UTF-8. */
void funcCheckEditLines(EditInput *input, const char *path, const TextRules *text);

/* A byte as a message shows it: 'x' when printable, 0x1b otherwise. */
void funcShowByte(unsigned char byte, char (*text)[8]);

#endif
