/* SPDX-License-Identifier: MIT */
/* The input lines of the edit programs: every line read is one record,
   numbered from 1 and reported before its fields are edited. Calls
   fgets_wrapper, so its users link libQuill. */
#ifndef QUILL_EDIT_LINE_H
#define QUILL_EDIT_LINE_H

#include <stdio.h>
#include <string.h>

#include "quill.h"
#include "common/editReport.h"

/* The NUL bytes inside a line read into buffer (size bytes) become DEL, a
   control byte, so that the field holding one fails as a control byte does.
   The line ends at the last NUL that fgets_wrapper left (its terminator and
   the removed line end); NULs at the very end are not told apart from the
   removed line end: the line is an invalid record all the same. */
static inline void funcMarkNulBytes(char *buffer, int size) {
  const char *terminator = (const char *)memrchr(buffer, '\0', (size_t)size);
  size_t end = terminator == NULL ? 0 : (size_t)(terminator - buffer);
  while (end > 0 && buffer[end - 1] == '\0') end--;
  for (size_t i = 0; i < end; i++)
    if (buffer[i] == '\0') buffer[i] = '\x7f';
}

/* Reads the next line of stream into buffer (size bytes), counts it in
   *recordNumber and prints its processing line. A line longer than size - 1
   characters shows its first size - 1 characters and is reported as too long;
   the rest of it is consumed. A line holding a NUL byte shows the text up
   to it, and its NUL bytes are marked for the field edits (funcMarkNulBytes);
   the caller makes it an invalid record. Returns fgets_wrapper's result: at
   FGETS_END_OF_INPUT nothing is counted or printed. */
static inline int funcReadEditLine(char *buffer, int size, FILE *stream, int *recordNumber) {
  int result = fgets_wrapper(buffer, size, stream);
  if (result == FGETS_END_OF_INPUT) return result;
  ++*recordNumber;
  funcReportProcessing(*recordNumber, buffer);
  if (result == FGETS_LINE_TOO_LONG) funcReportLineTooLong(size - 1);
  if (result == FGETS_LINE_HOLDS_NUL) funcMarkNulBytes(buffer, size);
  return result;
}

#endif
