/* SPDX-License-Identifier: MIT */
/* Records appended to a stream, the write checked in one place. Header-only. */
#ifndef QUILL_RECORD_WRITE_H
#define QUILL_RECORD_WRITE_H

#include <stddef.h>
#include <stdio.h>

/* Writes record (size bytes) to file. Returns 1 when the stream took it
   whole, 0 otherwise; a buffered record reaches the file at the next flush. */
static inline int funcWriteRecord(FILE *file, const unsigned char *record, size_t size) {
  return fwrite(record, size, 1, file) == 1 ? 1 : 0;
}

/* Writes record and flushes file: 1 when it reached the file, 0 otherwise. */
static inline int funcWriteRecordThrough(FILE *file, const unsigned char *record, size_t size) {
  return funcWriteRecord(file, record, size) && fflush(file) == 0 ? 1 : 0;
}

#endif
