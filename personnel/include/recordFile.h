/* SPDX-License-Identifier: MIT */
/* Record n of a file of fixed-length records, read or written in place at
   byte n × size. Offsets are computed in 64 bits. Each record is one system
   call: nothing waits in a buffer, so a write that fails shows at once. */
#ifndef PERSONNEL_RECORD_FILE_H
#define PERSONNEL_RECORD_FILE_H

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/retryCalls.h"

enum RecordAccess {
  RECORD_DONE,       /* the whole record was read or written */
  RECORD_NOT_PLACED, /* the position cannot be reached: negative, or a file without positions */
  RECORD_INCOMPLETE  /* the record was not read or written whole */
};

static inline RecordAccess funcTransferRecordAt(FILE *file, int32_t recNo, int size, unsigned char *buffer,
                                                bool writing) {
  if (recNo < 0) return RECORD_NOT_PLACED;
  const int fd = fileno(file);
  const off_t start = (off_t)((int64_t)recNo * size);
  const size_t done =
      writing ? funcPwriteAll(fd, buffer, (size_t)size, start) : funcPreadAll(fd, buffer, (size_t)size, start);
  if (done == (size_t)size) return RECORD_DONE;
  return errno == ESPIPE ? RECORD_NOT_PLACED : RECORD_INCOMPLETE;
}

/* Reads record recNo of file into buffer (size bytes). */
static inline RecordAccess funcReadRecordAt(FILE *file, int32_t recNo, int size, unsigned char *buffer) {
  return funcTransferRecordAt(file, recNo, size, buffer, false);
}

/* Writes buffer (size bytes) over record recNo of file, or appends it when
   recNo is the number of records in the file. */
static inline RecordAccess funcWriteRecordAt(FILE *file, int32_t recNo, int size, const unsigned char *buffer) {
  return funcTransferRecordAt(file, recNo, size, const_cast<unsigned char *>(buffer), true);
}

#endif
