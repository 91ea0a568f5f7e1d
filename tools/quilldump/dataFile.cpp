/* SPDX-License-Identifier: MIT */
#include "dataFile.h"

#include <errno.h>
#include <string.h>

#include "common/fileLock.h"

enum { BLOCK_SIZE = 1 << 20 };

FILE *funcOpenDataFile(const char *path) {
  FILE *file = fopen(path, "rb");
  if (file == NULL) {
    fprintf(stderr, "quilldump: %s: %s\n", path, strerror(errno));
    return NULL;
  }
  /* A dump never shows half of a run that holds the file exclusively. */
  if (funcLockOpenFile(fileno(file), FILE_LOCK_SHARED, path, LOCK_SAY_WAITING) != LOCK_TAKEN) {
    fprintf(stderr, "quilldump: %s: cannot be locked: %s\n", path, strerror(errno));
    fclose(file);
    return NULL;
  }
  return file;
}

long funcReadRecords(FILE *file, int recordSize, RecordHandler handler, void *context) {
  static unsigned char block[BLOCK_SIZE];
  const size_t wholeRecords = (BLOCK_SIZE / (size_t)recordSize) * (size_t)recordSize;
  setvbuf(file, NULL, _IONBF, 0); /* the block is the buffer */
  long recordNumber = 0;
  for (;;) {
    size_t length = fread(block, 1, wholeRecords, file);
    size_t done = 0;
    for (; done + (size_t)recordSize <= length; done += (size_t)recordSize)
      handler(block + done, ++recordNumber, context);
    if (ferror(file)) return -1;
    if (length < wholeRecords) return (long)(length - done);
  }
}
