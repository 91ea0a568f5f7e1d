/* SPDX-License-Identifier: MIT */
/* The line-by-line report of the edit programs, which read a text file line
   by line and write the valid lines as binary records. Header-only. */
#ifndef QUILL_EDIT_REPORT_H
#define QUILL_EDIT_REPORT_H

#include <stdio.h>

#include "common/reportLine.h"
#include "common/reportStream.h"

/* Opens the report of one input line: "\nprocessing record (%d) : |%s|\n". */
static inline void funcReportProcessing(int recordNumber, const char *line) {
  ReportLine reportStructRec;
  funcStartLine(&reportStructRec);
  funcAppendText(&reportStructRec, "\nprocessing record (");
  funcAppendInt(&reportStructRec, recordNumber);
  funcAppendText(&reportStructRec, ") : |");
  funcAppendText(&reportStructRec, line);
  funcAppendText(&reportStructRec, "|\n");
  funcWriteLine(&reportStructRec, g_reportStream);
}

/* One line of the report: before, the record number, after. */
static inline void funcReportNumbered(const char *before, int recordNumber, const char *after) {
  ReportLine reportStructRec;
  funcStartLine(&reportStructRec);
  funcAppendText(&reportStructRec, before);
  funcAppendInt(&reportStructRec, recordNumber);
  funcAppendText(&reportStructRec, after);
  funcWriteLine(&reportStructRec, g_reportStream);
}

/* The valid-record line up to its fields: "Valid record (%d), written to
   file:", which each program follows with its own blanks. */
static inline void funcStartValidRecordLine(ReportLine *line, int recordNumber) {
  funcStartLine(line);
  funcAppendText(line, "Valid record (");
  funcAppendInt(line, recordNumber);
  funcAppendText(line, "), written to file:");
}

/* The fields of the valid-record line after its first, each after ", ". */
static inline void funcAddTextField(ReportLine *line, const char *text) {
  funcAppendText(line, ", ");
  funcAppendText(line, text);
}

static inline void funcAddIntField(ReportLine *line, long long value) {
  funcAppendText(line, ", ");
  funcAppendInt(line, value);
}

/* A line that did not fit the line buffer of maxLength (%d) characters. */
#define LINE_TOO_LONG_FORMAT "record is longer than %d characters\n"

static inline void funcReportLineTooLong(int maxLength) { fprintf(g_reportStream, LINE_TOO_LONG_FORMAT, maxLength); }

/* A record that did not reach the file; the run ends with it. */
#define RECORD_WRITE_ERROR_FORMAT "\n*****error writing record (%d) to file, abnormally terminating process.*****\n"

#endif
