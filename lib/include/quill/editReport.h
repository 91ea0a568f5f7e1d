/* The line-by-line report of the edit programs, which read a text file line
   by line and write the valid lines as binary records. Header-only. */
#ifndef QUILL_EDIT_REPORT_H
#define QUILL_EDIT_REPORT_H

#include <stdio.h>

/* Opens the report of one input line. */
static inline void funcReportProcessing(int recordNumber, const char *line) {
  printf("\nprocessing record (%d) : |%s|\n", recordNumber, line);
}

/* A line that did not fit the line buffer of maxLength characters. */
static inline void funcReportLineTooLong(int maxLength) {
  printf("record is longer than %d characters\n", maxLength);
}

static inline void funcReportWriteError(int recordNumber) {
  printf("\n*****error writing record (%d) to file, abnormally terminating process.*****\n", recordNumber);
}

/* Closes the record file. Records still buffered reach the file only here, so
   a failure is reported as the write error of the last record of the run.
   Returns 1 when the file was closed cleanly, 0 otherwise. */
static inline int funcCloseRecordFile(FILE *recordFile, int lastRecordNumber) {
  if (fclose(recordFile) == 0) return 1;
  funcReportWriteError(lastRecordNumber);
  return 0;
}

#endif
