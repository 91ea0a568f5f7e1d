/* SPDX-License-Identifier: MIT */
#include "inventoryStore.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "common/fatalEnd.h"
#include "common/fileLock.h"
#include "common/retryCalls.h"
#include "inventoryIndex.h"

enum { RECORDS_PER_READ = 1024 };

/* How long a save tries for the lock before it says that it waits. */
enum { LOCK_MOMENT_MS = 250, LOCK_RETRY_MS = 10 };

InventoryRecord invRec;

/* The file as this session last saw it: at its load, its last reload or
   its own last write. */
static struct stat g_fileSeen;
static int g_fileSeenKnown = 0;

int funcBuildRecord(unsigned char *buffer) {
  memset(buffer, 0, INV_RECORD_SIZE);
  funcPackRecord(g_inventoryLayout, INV_FIELD_COUNT, &invRec, buffer);
  return 0;
}

void funcEndInventoryReadError(void) {
  funcFatalEnd(105,
               "\nError 105: There were errors encountered when reading file %s, the process is terminating "
               "abnormally\n",
               INVENTORY_FILE_NAME);
}

void funcEndInventoryOpenError(void) { funcFatalEnd(103, "Error 103 - unable to open file %s.", INVENTORY_FILE_NAME); }

static void funcNoteFileSeen(const struct stat *status) {
  g_fileSeen = *status;
  g_fileSeenKnown = 1;
}

static int funcSameTime(const struct timespec *a, const struct timespec *b) {
  return a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec;
}

/* Whether the file is as this session last saw it. A rewrite in place
   keeps the inode but not the times. */
static int funcFileAsSeen(const struct stat *status) {
  return g_fileSeenKnown && status->st_size == g_fileSeen.st_size &&
         funcSameTime(&status->st_mtim, &g_fileSeen.st_mtim) && funcSameTime(&status->st_ctim, &g_fileSeen.st_ctim);
}

void funcNoteFileIndexed(FILE *file) {
  struct stat status;
  if (fstat(fileno(file), &status) == 0) funcNoteFileSeen(&status);
}

FILE *funcStartInventory(void) {
  if (!funcAllocIndex()) funcEndOutOfKeyMemory();
  FILE *file = fopen(INVENTORY_FILE_NAME, "ab+");
  if (file == NULL) funcEndInventoryOpenError();
  /* Before the load: a change while it reads shows at the first save. */
  funcNoteFileIndexed(file);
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

/* The inventory numbers of the count whole records of the file, in file
   order, into keys. Returns STORE_ADDED when all were read. */
static StoreResult funcReadFileKeys(int fd, int count, int *keys) {
  static unsigned char records[(size_t)RECORDS_PER_READ * INV_RECORD_SIZE];
  for (int first = 0; first < count;) {
    const int wanted = count - first < RECORDS_PER_READ ? count - first : RECORDS_PER_READ;
    const size_t got = funcPreadAll(fd, records, (size_t)wanted * INV_RECORD_SIZE, (off_t)first * INV_RECORD_SIZE);
    if (got < INV_RECORD_SIZE) return STORE_READ_FAILED;
    const int whole = (int)(got / INV_RECORD_SIZE);
    for (int i = 0; i < whole; i++)
      keys[first + i] = funcLoadIntField(g_inventoryLayout, IF_INV_NO, records + (size_t)i * INV_RECORD_SIZE);
    first += whole;
  }
  return STORE_ADDED;
}

/* Whether the file's first records are those the index holds: its record
   numbers are those of the first g_numElements records. */
static int funcIndexMatchesFileStart(const int *keys) {
  for (int i = 0; i < g_numElements; i++)
    if (keys[g_arrRecNo[i]] != g_arrInvNo[i]) return 0;
  return 1;
}

/* Enters keys[first .. count - 1] as the records of those numbers. */
static StoreResult funcEnterKeys(const int *keys, int first, int count) {
  for (int recNo = first; recNo < count; recNo++)
    if (!funcAddIndexEntry(keys[recNo], recNo)) return STORE_OUT_OF_MEMORY;
  return STORE_ADDED;
}

/* The index made the file's again from all of its whole records: the ones
   other sessions appended entered and sorted with the trace, or, when the
   file no longer begins with the records indexed (replaced, rewritten in
   place, cut), the index loaded anew and sorted quietly. */
static StoreResult funcReloadIndex(int fd, off_t fileSize, int replaced, void (*traced)(void)) {
  const int count = (int)(fileSize / INV_RECORD_SIZE);
  int *keys = (int *)malloc(((size_t)count + 1) * sizeof *keys);
  if (keys == NULL) return STORE_OUT_OF_MEMORY;
  StoreResult result = funcReadFileKeys(fd, count, keys);
  if (result == STORE_ADDED) {
    const int known = g_numElements;
    if (!replaced && count >= known && funcIndexMatchesFileStart(keys)) {
      result = funcEnterKeys(keys, known, count);
      if (result == STORE_ADDED && count > known && funcSortIndex() && traced != NULL) traced();
    } else {
      g_numElements = 0;
      result = funcEnterKeys(keys, 0, count);
      if (result == STORE_ADDED && !funcSortIndexQuietly()) result = STORE_OUT_OF_MEMORY;
    }
  }
  free(keys);
  return result;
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
static StoreResult funcStoreLocked(FILE *file, int replaced, void (*traced)(void)) {
  const int fd = fileno(file);
  struct stat status;
  if (fstat(fd, &status) != 0) return STORE_READ_FAILED;
  if (replaced || !funcFileAsSeen(&status)) {
    StoreResult loaded = funcReloadIndex(fd, status.st_size, replaced, traced);
    if (loaded != STORE_ADDED) return loaded;
    funcNoteFileSeen(&status);
  }
  if (funcCheckDup(invRec.invNo)) return STORE_DUPLICATE;
  unsigned char recordBuf[INV_RECORD_SIZE];
  funcBuildRecord(recordBuf);
  if (!funcDropPartialRecord(file, status.st_size) || !funcWriteRecordThrough(file, recordBuf, sizeof recordBuf) ||
      fdatasync(fd) != 0 || fstat(fd, &status) != 0)
    return STORE_WRITE_FAILED;
  funcNoteFileSeen(&status);
  if (!funcAddIndexEntry(invRec.invNo, g_numElements)) return STORE_OUT_OF_MEMORY;
  return STORE_ADDED;
}

StoreResult funcStoreRecord(FILE *file, const StoreNotices *notices) {
  static const StoreNotices none = {NULL, NULL, NULL};
  if (notices == NULL) notices = &none;
  if (!funcLockInventory(fileno(file), notices->waiting)) return STORE_WRITE_FAILED;
  int replaced;
  StoreResult followed = funcFollowName(file, notices->waiting, &replaced);
  if (followed != STORE_ADDED) return followed;
  StoreResult result = funcStoreLocked(file, replaced, notices->traced);
  funcUnlockFile(fileno(file));
  if (result != STORE_ADDED) return result;
  if (notices->added != NULL) notices->added();
  /* The sort's trace goes to the terminal behind the form. */
  if (funcSortIndex() && notices->traced != NULL) notices->traced();
  return STORE_ADDED;
}
