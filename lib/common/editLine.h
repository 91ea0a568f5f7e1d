/* SPDX-License-Identifier: MIT */
/* The input lines of the edit programs: every line read is one record,
   numbered from 1 and reported before its fields are edited. Calls
   fgets_wrapper, so its users link libQuill. */
#ifndef QUILL_EDIT_LINE_H
#define QUILL_EDIT_LINE_H

#include <stdio.h>

#include "quill.h"
#include "common/editReport.h"

/* Reads the next line of stream into buffer (size bytes), counts it in
   *recordNumber and prints its processing line. A line longer than size - 1
   characters shows its first size - 1 characters and is reported as too long;
   the rest of it is consumed. Returns fgets_wrapper's result: at
   FGETS_END_OF_INPUT nothing is counted or printed. */
static inline int funcReadEditLine(char *buffer, int size, FILE *stream, int *recordNumber) {
  int result = fgets_wrapper(buffer, size, stream);
  if (result == FGETS_END_OF_INPUT) return result;
  ++*recordNumber;
  funcReportProcessing(*recordNumber, buffer);
  if (result == FGETS_LINE_TOO_LONG) funcReportLineTooLong(size - 1);
  return result;
}

#endif
