/* SPDX-License-Identifier: MIT */
#include "common/fileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/retryCalls.h"

/* How often a name that keeps being replaced under a waiting run is opened again. */
enum { MAX_REOPENS = 100 };

/* Says once per call of the policy that the run waits for name. */
struct LockWait {
  const char *name;
  LockNotice notice;
  bool said;
};

static void funcCloseKeepingErrno(int fd) {
  const int cause = errno;
  if (fd >= 0) close(fd);
  errno = cause;
}

static LockResult funcTakeLock(int fd, FileLockKind kind, LockWait *wait) {
  const int operation = kind == FILE_LOCK_EXCLUSIVE ? LOCK_EX : LOCK_SH;
  if (flock(fd, operation | LOCK_NB) == 0) return LOCK_TAKEN;
  /* A file system without locks (some FUSE and network mounts): every run
     goes on unlocked, as far as it can be locked there. */
  if (errno == ENOLCK || errno == EOPNOTSUPP) return LOCK_TAKEN;
  if (errno != EWOULDBLOCK) return LOCK_FAILED;
  if (wait->notice == LOCK_NO_WAIT) return LOCK_BUSY;
  if (wait->notice == LOCK_SAY_WAITING && !wait->said) {
    fprintf(stderr, "%s: waiting for %s, in use by another run\n", program_invocation_short_name, wait->name);
    wait->said = true;
  }
  return funcFlock(fd, operation) == 0 ? LOCK_TAKEN : LOCK_FAILED;
}

LockResult funcLockOpenFile(int fd, FileLockKind kind, const char *name, LockNotice notice) {
  LockWait wait = {name, notice, false};
  return funcTakeLock(fd, kind, &wait);
}

void funcUnlockFile(int fd) { flock(fd, LOCK_UN); }

int funcLockFileName(const char *name, char *lockName, size_t size) {
  const char *slash = strrchr(name, '/');
  const int folderLength = slash == NULL ? 0 : (int)(slash - name) + 1;
  const int written = snprintf(lockName, size, "%.*s.%s.lock", folderLength, name, name + folderLength);
  return written > 0 && (size_t)written < size;
}

/* Opens the lock file lockName with flags: never through a symbolic link,
   never waiting (a FIFO there opens at once), and only a regular file;
   anything else is no writer's lock (-1, errno EEXIST). */
static int funcOpenLockFile(const char *lockName, int flags) {
  const int fd = open(lockName, flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    errno = EEXIST;
    return -1;
  }
  return fd;
}

/* 1 when name still holds the open file fd. */
static int funcNameHoldsFile(const char *name, int fd) {
  struct stat named, opened;
  if (stat(name, &named) != 0 || fstat(fd, &opened) != 0) return 0;
  return named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

/* Locks the lock file lockName, opened as fd, and keeps it when the name
   still holds it: a writer that ends removes its lock file before it gives
   the lock back. Returns the result; *kept is 0 when the lock file was
   removed meanwhile (fd then closed). */
static LockResult funcLockLockFile(int fd, const char *lockName, FileLockKind kind, LockWait *wait, int *kept) {
  *kept = 0;
  const LockResult result = funcTakeLock(fd, kind, wait);
  if (result == LOCK_TAKEN && funcNameHoldsFile(lockName, fd))
    *kept = 1;
  else
    funcCloseKeepingErrno(fd);
  return result;
}

/* Waits until no writer replaces name and keeps the next one out while the
   run opens it: *held is the lock file to close then, -1 when there is none
   (no writer replaces this file now). */
static LockResult funcWaitForWriter(LockWait *wait, int *held) {
  *held = -1;
  char lockName[512];
  if (!funcLockFileName(wait->name, lockName, sizeof lockName)) return LOCK_TAKEN;
  for (int attempt = 0; attempt < MAX_REOPENS; attempt++) {
    const int fd = funcOpenLockFile(lockName, O_RDONLY);
    if (fd < 0) return LOCK_TAKEN; /* none, or none of a writer's */
    int kept;
    const LockResult result = funcLockLockFile(fd, lockName, FILE_LOCK_SHARED, wait, &kept);
    if (result != LOCK_TAKEN) return result;
    if (kept) {
      *held = fd;
      return LOCK_TAKEN;
    }
  }
  return LOCK_TAKEN; /* writers come and go: the file's own lock still holds */
}

/* 1 when a writer has taken the lock of name since the run looked. */
static int funcWriterAppeared(const char *name) {
  char lockName[512];
  struct stat status;
  return funcLockFileName(name, lockName, sizeof lockName) && lstat(lockName, &status) == 0;
}

/* One attempt: LOCK_TAKEN with *file open and locked, *file NULL with
   LOCK_TAKEN when the name must be opened again, or the failure. */
static LockResult funcOpenOnce(const char *mode, FileLockKind kind, LockWait *wait, FILE **file) {
  *file = NULL;
  int writerLock;
  const LockResult writer = funcWaitForWriter(wait, &writerLock);
  if (writer != LOCK_TAKEN) return writer;
  FILE *stream = fopen(wait->name, mode);
  if (stream == NULL) {
    const int cause = errno;
    funcCloseKeepingErrno(writerLock);
    /* Removed by a writer that started meanwhile: wait for its new file. */
    if (cause == ENOENT && writerLock < 0 && funcWriterAppeared(wait->name)) return LOCK_TAKEN;
    errno = cause;
    return cause == ENOENT ? LOCK_NO_FILE : LOCK_NOT_OPENED;
  }
  const LockResult locked = funcTakeLock(fileno(stream), kind, wait);
  funcCloseKeepingErrno(writerLock);
  if (locked != LOCK_TAKEN) {
    const int cause = errno;
    fclose(stream);
    errno = cause;
    return locked;
  }
  if (funcNameHoldsFile(wait->name, fileno(stream)))
    *file = stream;
  else
    fclose(stream); /* replaced or removed while the run waited */
  return LOCK_TAKEN;
}

LockResult funcOpenLocked(const char *name, const char *mode, FileLockKind kind, LockNotice notice, FILE **file) {
  LockWait wait = {name, notice, false};
  for (int attempt = 0; attempt < MAX_REOPENS; attempt++) {
    const LockResult result = funcOpenOnce(mode, kind, &wait, file);
    if (result != LOCK_TAKEN || *file != NULL) return result;
  }
  errno = EAGAIN;
  return LOCK_FAILED;
}

int funcTakeWriterLock(const char *name, LockNotice notice) {
  char lockName[512];
  if (!funcLockFileName(name, lockName, sizeof lockName)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  LockWait wait = {name, notice, false};
  for (int attempt = 0; attempt < MAX_REOPENS; attempt++) {
    const int fd = funcOpenLockFile(lockName, O_RDWR | O_CREAT);
    if (fd < 0) return -1;
    int kept;
    if (funcLockLockFile(fd, lockName, FILE_LOCK_EXCLUSIVE, &wait, &kept) != LOCK_TAKEN) return -1;
    if (kept) return fd;
  }
  errno = EAGAIN;
  return -1;
}

void funcGiveBackWriterLock(const char *name, int fd) {
  if (fd < 0) return;
  char lockName[512];
  if (funcLockFileName(name, lockName, sizeof lockName)) unlink(lockName);
  close(fd);
}
