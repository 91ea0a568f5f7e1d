/* SPDX-License-Identifier: MIT */
#include "dataFile.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileLock.h"

/* Opens path for reading ("-": standard input); on failure says why on
   standard error and returns NULL. */
static FILE *funcOpenInput(const char *path) {
  if (strcmp(path, STANDARD_INPUT_NAME) == 0) return stdin;
  FILE *file = fopen(path, "rb");
  if (file == NULL) fprintf(stderr, "quilldump: %s: %s\n", path, strerror(errno));
  return file;
}

static void funcCloseInput(FILE *file) {
  if (file != stdin) fclose(file);
}

static void funcReportReadError(const char *path) { fprintf(stderr, "quilldump: %s: %s\n", path, strerror(errno)); }

/* Takes the shared lock on a regular file; a pipe has no writer to wait for. */
static bool funcLockShared(FILE *file, const char *path) {
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return true;
  if (funcLockOpenFile(fileno(file), FILE_LOCK_SHARED, path, LOCK_SAY_WAITING) == LOCK_TAKEN) return true;
  fprintf(stderr, "quilldump: %s: cannot be locked: %s\n", path, strerror(errno));
  return false;
}

/* Opens path for reading under the shared lock, once a writer that replaces
   the file has named its new one; on failure says why and returns NULL. */
static FILE *funcOpenLockedInput(const char *path) {
  if (strcmp(path, STANDARD_INPUT_NAME) == 0) return funcLockShared(stdin, path) ? stdin : NULL;
  FILE *file;
  switch (funcOpenLocked(path, "rb", FILE_LOCK_SHARED, LOCK_SAY_WAITING, &file)) {
    case LOCK_TAKEN: return file;
    case LOCK_FAILED: fprintf(stderr, "quilldump: %s: cannot be locked: %s\n", path, strerror(errno)); break;
    case LOCK_NO_FILE:
    case LOCK_NOT_OPENED:
    case LOCK_BUSY: fprintf(stderr, "quilldump: %s: %s\n", path, strerror(errno)); break;
  }
  return NULL;
}

/* Reads file from its start into image; false on a read error (said). */
static bool funcReadImage(FILE *file, const char *path, StructFileImage *image) {
  switch (funcReadFileImage(fileno(file), image)) {
    case FILE_IMAGE_READ: return true;
    case FILE_IMAGE_NO_MEMORY: funcEndOutOfMemory();
    case FILE_IMAGE_READ_ERROR: break;
  }
  funcReportReadError(path);
  return false;
}

/* An appended file is read without the lock: its whole records never change.
   A piece at its end may be a record being written, so the file is read
   again under the lock, which waits for that write, to tell it from a torn
   record. */
static bool funcReadAppendedFile(FILE *file, const char *path, int recordSize, StructFileImage *image) {
  if (!funcReadImage(file, path, image)) return false;
  if (image->size % (size_t)recordSize == 0 || lseek(fileno(file), 0, SEEK_SET) != 0) return true;
  return funcLockShared(file, path) && funcReadImage(file, path, image);
}

RunStatus funcLoadDataFile(const char *path, const DataFormat *format, StructFileImage *image,
                           void (*whileLocked)(const char *path)) {
  /* A text input is written by no program; an appended file is read without the lock. */
  const bool text = format->recordSize == 0;
  const bool appended = !text && funcIsAppendOnly(format);
  FILE *file = text || appended ? funcOpenInput(path) : funcOpenLockedInput(path);
  if (file == NULL) return RUN_TROUBLE;
  const bool read =
      appended ? funcReadAppendedFile(file, path, format->recordSize, image) : funcReadImage(file, path, image);
  if (read && whileLocked != NULL) whileLocked(path);
  if (file == stdin) funcUnlockFile(fileno(file));
  funcCloseInput(file);
  return read ? RUN_CLEAN : RUN_TROUBLE;
}
