/* SPDX-License-Identifier: MIT */
/* The suite's one lock policy: advisory whole-file locks (flock) that two
   runs meet on one data file. A run that finds a lock taken waits, saying
   so once on standard error unless told to keep silent, or gives up at once
   when told not to wait. The lock goes with the open file: closing it, or
   the end of the process, releases it.

   An output that a run replaces whole (see newOutputFile.h) has a lock file
   beside it while it is written, ".NAME.lock", held exclusively by its
   writer from before it removes the old file until the new one has its
   name, then removed; funcOpenLocked waits for it before it opens NAME, so
   a reader never meets a half-done replacement and reads the new file once
   it is there. A lock file a killed writer left is empty and free: the
   next writer takes it over and removes it. A lock file is opened without
   following a symbolic link and without waiting, and only a regular file
   counts: anything else there (a FIFO, say) is no writer's lock, which a
   reader goes past and a writer cannot take. On a file system without
   flock every lock counts as taken: the runs go on unlocked.

   Who locks which file how:

   | program    | file                     | lock                                   | notice  |
   |------------|--------------------------|----------------------------------------|---------|
   | crewedit   | editedPersonnelTrans.dat | writer's lock file, exclusive          | says    |
   | crewkeys   | editedPersonnelTrans.dat | shared, while the keys are read        | says    |
   | crewkeys   | transSK.dat              | writer's lock file, exclusive          | says    |
   | crewmerge  | personnelMaster.dat      | exclusive, the whole run               | says    |
   | crewmerge  | transSK.dat              | shared, the whole run                  | says    |
   | crewmerge  | editedPersonnelTrans.dat | shared, the whole run                  | says    |
   | crewroll   | personnelMaster.dat      | shared, the whole listing              | says    |
   | hourscheck | validTimeSheets.dat      | writer's lock file, exclusive          | says    |
   | stockpad   | invData.dat              | exclusive, for each save               | form    |
   | quilldump  | a file a writer replaces | shared, only until it is open          | says    |
   | quilldump  | personnelMaster.dat      | shared, while it is read whole         | says    |
   | quilldump  | invData.dat              | none; shared for a torn last record    | says    |
   | any writer | .NAME.quill-new.PID.N    | exclusive, until named; a stale one,   | no wait |
   |            |                          | whose lock is free, is removed         |         |

   "form": stockpad tries for a moment without waiting, then says on its
   form's message line that the save waits, and waits silently.
   */
#ifndef QUILL_FILE_LOCK_H
#define QUILL_FILE_LOCK_H

#include <stdio.h>

enum FileLockKind {
  FILE_LOCK_SHARED,   /* readers: any number at once */
  FILE_LOCK_EXCLUSIVE /* a writer alone */
};

enum LockNotice {
  LOCK_SAY_WAITING, /* waits; "PROGRAM: waiting for NAME, in use by another run" once on standard error */
  LOCK_WAIT_SILENT, /* waits without a word (under a full-screen form) */
  LOCK_NO_WAIT      /* does not wait: LOCK_BUSY when another run holds the lock */
};

enum LockResult {
  LOCK_TAKEN,      /* open and locked */
  LOCK_NO_FILE,    /* there is no file of that name */
  LOCK_NOT_OPENED, /* the file is there but cannot be opened (errno tells why) */
  LOCK_BUSY,       /* LOCK_NO_WAIT only: another run holds a conflicting lock */
  LOCK_FAILED      /* opened, but the lock cannot be taken (errno tells why) */
};

/* Opens name with the fopen mode and locks it. Waits first for a writer that
   replaces the file (its lock file), and opens the name again when the file
   was replaced while the run waited, so the lock is always on the file the
   name holds. On LOCK_TAKEN *file is the open stream; on any other result
   *file is NULL and nothing stays open. */
LockResult funcOpenLocked(const char *name, const char *mode, FileLockKind kind, LockNotice notice, FILE **file);

/* Locks fd, the file a run opened itself as name, by the same policy.
   Returns LOCK_TAKEN, LOCK_BUSY or LOCK_FAILED; fd stays open. */
LockResult funcLockOpenFile(int fd, FileLockKind kind, const char *name, LockNotice notice);

/* Gives the lock back before the file is closed. */
void funcUnlockFile(int fd);

/* The lock file of name, "dir/.NAME.lock", into lockName; 0 when it does not fit. */
int funcLockFileName(const char *name, char *lockName, size_t size);

/* Takes the writer's lock of name (its lock file, created when missing):
   readers that open name through funcOpenLocked wait until it is given back.
   Returns the lock's descriptor, or -1 when it cannot be taken (errno). */
int funcTakeWriterLock(const char *name, LockNotice notice);

/* Gives the writer's lock of name back and removes its lock file (fd -1:
   nothing to give back). */
void funcGiveBackWriterLock(const char *name, int fd);

#endif
