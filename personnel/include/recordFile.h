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
  size_t done = 0;
  while (done < (size_t)size) {
    const size_t rest = (size_t)size - done;
    const off_t at = start + (off_t)done;
    const ssize_t n = writing ? pwrite(fd, buffer + done, rest, at) : pread(fd, buffer + done, rest, at);
    if (n > 0) {
      done += (size_t)n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 && errno == ESPIPE ? RECORD_NOT_PLACED : RECORD_INCOMPLETE;
    }
  }
  return RECORD_DONE;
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
