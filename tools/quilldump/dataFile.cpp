/* SPDX-License-Identifier: MIT */
#include "dataFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileLock.h"
#include "common/retryCalls.h"

void funcReportFileError(const char *path) { fprintf(stderr, "quilldump: %s: %s\n", path, strerror(errno)); }

/* Takes the shared lock on the open file; a pipe has no writer to wait for. */
static bool funcLockShared(const StructDataReader *reader) {
  if (!reader->regular) return true;
  if (funcLockOpenFile(reader->fd, FILE_LOCK_SHARED, reader->path, LOCK_SAY_WAITING) == LOCK_TAKEN) return true;
  fprintf(stderr, "quilldump: %s: cannot be locked: %s\n", reader->path, strerror(errno));
  return false;
}

/* Opens path under the shared lock, once a writer that replaces the file
   has named its new one: the descriptor, or -1 (said). */
static int funcOpenLockedFile(const char *path) {
  FILE *file;
  switch (funcOpenLocked(path, "rb", FILE_LOCK_SHARED, LOCK_SAY_WAITING, &file)) {
    case LOCK_TAKEN: {
      const int fd = dup(fileno(file));
      if (fd < 0) funcReportFileError(path);
      fclose(file); /* the lock stays with the file the duplicate keeps open */
      return fd;
    }
    case LOCK_FAILED: fprintf(stderr, "quilldump: %s: cannot be locked: %s\n", path, strerror(errno)); break;
    case LOCK_NO_FILE:
    case LOCK_NOT_OPENED:
    case LOCK_BUSY: funcReportFileError(path); break;
  }
  return -1;
}

/* Opens the file; the shared lock is taken where the reading needs it. */
static bool funcOpenReaderFile(StructDataReader *reader) {
  const bool standardInput = strcmp(reader->path, STANDARD_INPUT_NAME) == 0;
  const bool waitsForWriter = reader->format->reading == READ_REPLACED || reader->format->reading == READ_REWRITTEN;
  if (standardInput) {
    reader->fd = STDIN_FILENO;
  } else if (waitsForWriter) {
    reader->fd = funcOpenLockedFile(reader->path);
  } else {
    reader->fd = open(reader->path, O_RDONLY | O_CLOEXEC);
    if (reader->fd < 0) funcReportFileError(reader->path);
  }
  if (reader->fd < 0) return false;
  struct stat status;
  const bool known = fstat(reader->fd, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    funcReportFileError(reader->path);
    return false;
  }
  reader->regular = known && S_ISREG(status.st_mode);
  return !standardInput || !waitsForWriter || funcLockShared(reader);
}

/* A file rewritten in place is read whole while the lock holds it still. */
static bool funcReadWhole(StructDataReader *reader) {
  switch (funcReadFileImage(reader->fd, &reader->whole)) {
    case FILE_IMAGE_READ: return true;
    case FILE_IMAGE_NO_MEMORY: funcEndOutOfMemory();
    case FILE_IMAGE_READ_ERROR: break;
  }
  funcReportFileError(reader->path);
  return false;
}

RunStatus funcOpenDataFile(const char *path, const DataFormat *format, StructDataReader *reader) {
  reader->path = path;
  reader->format = format;
  reader->ended = false;
  reader->wholeGiven = false;
  reader->held = 0;
  reader->given = 0;
  if (!funcOpenReaderFile(reader)) {
    funcCloseDataFile(reader);
    return RUN_TROUBLE;
  }
  const bool read = format->reading != READ_REWRITTEN || funcReadWhole(reader);
  /* Whatever the reading, the bytes handed out from here on need no lock. */
  if (format->reading != READ_APPENDED) funcUnlockFile(reader->fd);
  if (read) return RUN_CLEAN;
  funcCloseDataFile(reader);
  return RUN_TROUBLE;
}

/* Fills the block to its end or the file's; false when a read failed
   (said). At the end of an appended file a piece shorter than a record
   may be a record being saved: the rest is read under the lock, which
   waits for the save, and let go before the block is handed out. */
static bool funcFillBlock(StructDataReader *reader) {
  const size_t recordSize = (size_t)reader->format->recordSize;
  bool locked = false;
  bool ok = true;
  while (!reader->ended && reader->held < sizeof reader->block) {
    const ssize_t got = funcReadSome(reader->fd, reader->block + reader->held, sizeof reader->block - reader->held);
    if (got > 0) {
      reader->held += (size_t)got;
    } else if (got < 0) {
      funcReportFileError(reader->path);
      ok = false;
      break;
    } else if (reader->format->reading == READ_APPENDED && reader->held % recordSize != 0 && !locked &&
               reader->regular) {
      if (!funcLockShared(reader)) {
        ok = false;
        break;
      }
      locked = true;
    } else {
      reader->ended = true;
    }
  }
  if (locked) funcUnlockFile(reader->fd);
  return ok;
}

/* The next block of whole records: their count, with *records at the
   first; 0 at the end of the file; -1 when a read failed (said). */
static long funcReadRecordBlock(StructDataReader *reader, const unsigned char **records) {
  const size_t recordSize = (size_t)reader->format->recordSize;
  if (reader->format->reading == READ_REWRITTEN) {
    if (reader->wholeGiven) return 0;
    reader->wholeGiven = true;
    *records = reader->whole.bytes;
    return (long)(reader->whole.size / recordSize);
  }
  /* The piece of a record left over moves to the start of the block. */
  const size_t rest = reader->held - reader->given;
  memmove(reader->block, reader->block + reader->given, rest);
  reader->held = rest;
  reader->given = 0;
  if (!funcFillBlock(reader)) return -1;
  const size_t count = reader->held / recordSize;
  reader->given = count * recordSize;
  *records = reader->block;
  return (long)count;
}

RunStatus funcVisitRecords(StructDataReader *reader, RecordVisit visit, void *context, long *count) {
  const size_t recordSize = (size_t)reader->format->recordSize;
  *count = 0;
  for (;;) {
    const unsigned char *records;
    const long inBlock = funcReadRecordBlock(reader, &records);
    if (inBlock < 0) return RUN_TROUBLE;
    if (inBlock == 0) return RUN_CLEAN;
    for (long i = 0; i < inBlock; i++, (*count)++) {
      if (!visit(context, records + (size_t)i * recordSize, *count)) return RUN_CLEAN;
    }
  }
}

size_t funcTornBytes(const StructDataReader *reader) {
  if (reader->format->reading == READ_REWRITTEN) return reader->whole.size % (size_t)reader->format->recordSize;
  return reader->held - reader->given;
}

long funcRecordCount(const StructDataReader *reader) {
  struct stat status;
  if (fstat(reader->fd, &status) != 0) return 0;
  return (long)(status.st_size / reader->format->recordSize);
}

bool funcReadRecordAt(const StructDataReader *reader, long recordNumber, unsigned char *record) {
  const size_t recordSize = (size_t)reader->format->recordSize;
  const size_t got = funcPreadAll(reader->fd, record, recordSize, (off_t)recordNumber * (off_t)recordSize);
  if (got == recordSize) return true;
  if (errno == 0) errno = EIO; /* the file is shorter than it was */
  funcReportFileError(reader->path);
  return false;
}

void funcCloseDataFile(StructDataReader *reader) {
  if (reader->fd > STDIN_FILENO) close(reader->fd);
  if (reader->fd == STDIN_FILENO) funcUnlockFile(reader->fd);
  reader->fd = -1;
  if (reader->whole.bytes != NULL) funcReleaseFileImage(&reader->whole);
}
