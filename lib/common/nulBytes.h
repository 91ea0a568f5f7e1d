/* SPDX-License-Identifier: MIT */
/* NUL bytes inside an input line, which fgets_wrapper reports as
   FGETS_LINE_HOLDS_NUL: the edits and quilldump's check take them as
   control bytes. Header-only. */
#ifndef QUILL_NUL_BYTES_H
#define QUILL_NUL_BYTES_H

#include <string.h>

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

#endif
