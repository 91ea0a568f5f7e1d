/* SPDX-License-Identifier: MIT */
#include "inventoryStore.h"

#include <errno.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "common/fatalEnd.h"
#include "common/fileLock.h"
#include "common/retryCalls.h"
#include "inventoryIndex.h"
#include "inventoryRecord.h"

enum { APPENDED_RECORDS_PER_READ = 1024 };

/* How long a save tries for the lock before it says that it waits. */
enum { LOCK_MOMENT_MS = 250, LOCK_RETRY_MS = 10 };

void funcEndInventoryReadError(void) {
  funcFatalEnd(105,
               "\nError 105: There were errors encountered when reading file %s, the process is terminating "
               "abnormally\n",
               INVENTORY_FILE_NAME);
}

void funcEndInventoryOpenError(void) { funcFatalEnd(103, "Error 103 - unable to open file %s.", INVENTORY_FILE_NAME); }

FILE *funcStartInventory(void) {
  if (!funcAllocIndex()) funcEndOutOfKeyMemory();
  FILE *file = fopen(INVENTORY_FILE_NAME, "ab+");
  if (file == NULL) funcEndInventoryOpenError();
  switch (funcLoadIMKeys(file)) {
    case LOAD_READ_ERROR: funcEndInventoryReadError();
    case LOAD_OUT_OF_MEMORY: funcEndOutOfKeyMemory();
  }
  funcSortIndex();
  return file;
}

/* Locks fd exclusively; when that takes more than a moment, showWaiting is
   called and the wait goes on. Returns 1 once locked, 0 when it cannot be. */
static int funcLockInventory(int fd, void (*showWaiting)(void)) {
  const struct timespec retry = {0, LOCK_RETRY_MS * 1000000L};
  for (int waited = 0; waited < LOCK_MOMENT_MS; waited += LOCK_RETRY_MS) {
    const LockResult tried = funcLockOpenFile(fd, FILE_LOCK_EXCLUSIVE, INVENTORY_FILE_NAME, LOCK_NO_WAIT);
    if (tried != LOCK_BUSY) return tried == LOCK_TAKEN;
    nanosleep(&retry, NULL);
  }
  if (showWaiting != NULL) showWaiting();
  return funcLockOpenFile(fd, FILE_LOCK_EXCLUSIVE, INVENTORY_FILE_NAME, LOCK_WAIT_SILENT) == LOCK_TAKEN;
}

/* With file locked: when invData.dat now names another file, file is
   reopened on that one and locked in its turn (its lock given up with it),
   until the name and the locked file agree. *replaced tells whether file
   changed. Returns STORE_ADDED when they agree. */
static StoreResult funcFollowName(FILE *file, void (*showWaiting)(void), int *replaced) {
  *replaced = 0;
  for (;;) {
    struct stat named, opened;
    if (stat(INVENTORY_FILE_NAME, &named) != 0) return errno == ENOENT ? STORE_FILE_GONE : STORE_OPEN_FAILED;
    if (fstat(fileno(file), &opened) != 0) return STORE_READ_FAILED;
    if (named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) return STORE_ADDED;
    if (freopen(INVENTORY_FILE_NAME, "ab+", file) == NULL) return STORE_OPEN_FAILED;
    *replaced = 1;
    if (!funcLockInventory(fileno(file), showWaiting)) return STORE_WRITE_FAILED;
  }
}

/* Enters the whole records of the file from the first one beyond those in
   the index up to fileSize. Returns STORE_ADDED when the index covers the
   file. */
static StoreResult funcEnterRecordsFrom(int fd, off_t fileSize) {
  static unsigned char records[(size_t)APPENDED_RECORDS_PER_READ * INV_RECORD_SIZE];
  off_t offset = (off_t)g_numElements * INV_RECORD_SIZE;
  while (fileSize - offset >= INV_RECORD_SIZE) {
    off_t whole = (fileSize - offset) / INV_RECORD_SIZE * INV_RECORD_SIZE;
    size_t wanted = whole < (off_t)sizeof records ? (size_t)whole : sizeof records;
    const size_t got = funcPreadAll(fd, records, wanted, offset);
    if (got < INV_RECORD_SIZE) return STORE_READ_FAILED;
    for (size_t at = 0; at + INV_RECORD_SIZE <= got; at += INV_RECORD_SIZE) {
      if (!funcAddIndexEntry(funcLoadIntField(g_inventoryLayout, IF_INV_NO, records + at), g_numElements))
        return STORE_OUT_OF_MEMORY;
    }
    offset = (off_t)g_numElements * INV_RECORD_SIZE;
  }
  return STORE_ADDED;
}

/* Brings the index up to the file: anew and quietly when the file is not
   the one indexed (replaced, or cut shorter than the index), else with the
   records other runs appended since this one last looked, sorted with the
   trace when there were any. */
static StoreResult funcCatchUpIndex(int fd, off_t fileSize, int replaced) {
  if (replaced || fileSize < (off_t)g_numElements * INV_RECORD_SIZE) {
    g_numElements = 0;
    StoreResult loaded = funcEnterRecordsFrom(fd, fileSize);
    if (loaded != STORE_ADDED) return loaded;
    return funcSortIndexQuietly() ? STORE_ADDED : STORE_OUT_OF_MEMORY;
  }
  const int known = g_numElements;
  StoreResult loaded = funcEnterRecordsFrom(fd, fileSize);
  if (loaded == STORE_ADDED && g_numElements > known) funcSortIndex();
  return loaded;
}

/* A record cut short at the end of the file (an earlier failed write) is
   dropped, so that the next record starts at its record number times 42;
   the stream then stands at the end, ready to write. */
static int funcDropPartialRecord(FILE *file, off_t fileSize) {
  off_t remainder = fileSize % INV_RECORD_SIZE;
  if (remainder != 0 && ftruncate(fileno(file), fileSize - remainder) != 0) return 0;
  return fseek(file, 0, SEEK_END) == 0;
}

/* Appends record (size bytes) and flushes file: 1 when it reached the file. */
static int funcWriteRecordThrough(FILE *file, const unsigned char *record, size_t size) {
  return fwrite(record, size, 1, file) == 1 && fflush(file) == 0 ? 1 : 0;
}

/* The store step proper, under the file's lock. */
static StoreResult funcStoreLocked(FILE *file, int replaced) {
  const int fd = fileno(file);
  struct stat status;
  if (fstat(fd, &status) != 0) return STORE_READ_FAILED;
  StoreResult loaded = funcCatchUpIndex(fd, status.st_size, replaced);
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

StoreResult funcStoreRecord(FILE *file, void (*showWaiting)(void)) {
  if (!funcLockInventory(fileno(file), showWaiting)) return STORE_WRITE_FAILED;
  int replaced;
  StoreResult followed = funcFollowName(file, showWaiting, &replaced);
  if (followed != STORE_ADDED) return followed;
  StoreResult result = funcStoreLocked(file, replaced);
  funcUnlockFile(fileno(file));
  return result;
}
