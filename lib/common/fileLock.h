/* SPDX-License-Identifier: MIT */
/* Advisory whole-file locks (flock) that two runs meet on one data file. A
   run that finds the lock taken says so once on standard error and waits.
   The lock goes with the open file: closing it, or the end of the process,
   releases it. Header-only. */
#ifndef QUILL_FILE_LOCK_H
#define QUILL_FILE_LOCK_H

#include <errno.h>
#include <stdio.h>
#include <sys/file.h>

enum FileLockKind {
  FILE_LOCK_SHARED,   /* readers: any number at once */
  FILE_LOCK_EXCLUSIVE /* a writer alone */
};

/* Locks fd, the open file named name. When another run holds a lock that
   conflicts, prints "PROGRAM: waiting for NAME, in use by another run" on
   standard error (unless quiet, as under a full-screen form) and waits for
   it. Returns 1 once locked, 0 when the file cannot be locked. */
static inline int funcLockFile(int fd, FileLockKind kind, const char *name, bool quiet) {
  const int operation = kind == FILE_LOCK_EXCLUSIVE ? LOCK_EX : LOCK_SH;
  if (flock(fd, operation | LOCK_NB) == 0) return 1;
  if (errno != EWOULDBLOCK) return 0;
  if (!quiet) fprintf(stderr, "%s: waiting for %s, in use by another run\n", program_invocation_short_name, name);
  while (flock(fd, operation) != 0) {
    if (errno != EINTR) return 0;
  }
  return 1;
}

/* Gives the lock back before the file is closed. */
static inline void funcUnlockFile(int fd) { flock(fd, LOCK_UN); }

#endif
