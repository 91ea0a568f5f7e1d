/* SPDX-License-Identifier: MIT */
#include "inventoryStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/fatalEnd.h"
#include "common/fileLock.h"
#include "inventoryIndex.h"
#include "inventoryRecord.h"

enum { APPENDED_RECORDS_PER_READ = 1024 };

void funcEndInventoryReadError(void) {
  funcFatalEnd(105,
               "\nError 105: There were errors encountered when reading file %s, the process is terminating "
               "abnormally\n",
               INVENTORY_FILE_NAME);
}

FILE *funcStartInventory(void) {
  if (!funcAllocIndex()) funcEndOutOfKeyMemory();
  FILE *file = fopen(INVENTORY_FILE_NAME, "ab+");
  if (file == NULL) funcFatalEnd(103, "Error 103 - unable to open file %s.", INVENTORY_FILE_NAME);
  switch (funcLoadIMKeys(file)) {
    case LOAD_READ_ERROR: funcEndInventoryReadError();
    case LOAD_OUT_OF_MEMORY: funcEndOutOfKeyMemory();
  }
  funcSortIndex();
  return file;
}

/* Enters the whole records that lie beyond those in the index (records that
   other runs appended since this one last looked) and sorts the index when
   there were any. Returns STORE_ADDED when the index covers the file. */
static StoreResult funcLoadAppendedRecords(int fd, off_t fileSize) {
  static unsigned char records[(size_t)APPENDED_RECORDS_PER_READ * INV_RECORD_SIZE];
  const int known = g_numElements;
  off_t offset = (off_t)known * INV_RECORD_SIZE;
  while (fileSize - offset >= INV_RECORD_SIZE) {
    off_t whole = (fileSize - offset) / INV_RECORD_SIZE * INV_RECORD_SIZE;
    size_t wanted = whole < (off_t)sizeof records ? (size_t)whole : sizeof records;
    ssize_t got = pread(fd, records, wanted, offset);
    if (got < INV_RECORD_SIZE) return STORE_READ_FAILED;
    for (ssize_t at = 0; at + INV_RECORD_SIZE <= got; at += INV_RECORD_SIZE) {
      if (!funcAddIndexEntry(funcLoadIntField(g_inventoryLayout, IF_INV_NO, records + at), g_numElements))
        return STORE_OUT_OF_MEMORY;
    }
    offset = (off_t)g_numElements * INV_RECORD_SIZE;
  }
  if (g_numElements > known) funcSortIndex();
  return STORE_ADDED;
}

/* A record cut short at the end of the file (an earlier failed write) is
   dropped, so that the next record starts at its record number times 42;
   the stream then stands at the end, ready to write. */
static int funcDropPartialRecord(FILE *file, off_t fileSize) {
  off_t remainder = fileSize % INV_RECORD_SIZE;
  if (remainder != 0 && ftruncate(fileno(file), fileSize - remainder) != 0) return 0;
  return fseek(file, 0, SEEK_END) == 0;
}

/* The store step proper, under the file's lock. */
/* Appends record (size bytes) and flushes file: 1 when it reached the file. */
static int funcWriteRecordThrough(FILE *file, const unsigned char *record, size_t size) {
  return fwrite(record, size, 1, file) == 1 && fflush(file) == 0 ? 1 : 0;
}

static StoreResult funcStoreLocked(FILE *file) {
  const int fd = fileno(file);
  struct stat status;
  if (fstat(fd, &status) != 0) return STORE_READ_FAILED;
  StoreResult loaded = funcLoadAppendedRecords(fd, status.st_size);
  if (loaded != STORE_ADDED) return loaded;
  if (funcCheckDup(invRec.invNo)) return STORE_DUPLICATE;
  unsigned char recordBuf[INV_RECORD_SIZE];
  funcBuildRecord(recordBuf);
  if (!funcDropPartialRecord(file, status.st_size) || !funcWriteRecordThrough(file, recordBuf, sizeof recordBuf) ||
      fdatasync(fd) != 0)
    return STORE_WRITE_FAILED;
  if (!funcAddIndexEntry(invRec.invNo, g_numElements)) return STORE_OUT_OF_MEMORY;
  return STORE_ADDED;
}

StoreResult funcStoreRecord(FILE *file) {
  if (funcLockOpenFile(fileno(file), FILE_LOCK_EXCLUSIVE, INVENTORY_FILE_NAME, LOCK_WAIT_SILENT) != LOCK_TAKEN)
    return STORE_WRITE_FAILED;
  StoreResult result = funcStoreLocked(file);
  funcUnlockFile(fileno(file));
  return result;
}
