/* SPDX-License-Identifier: MIT */
/* The shared lock held on a data file while it is read, so that a dump never
   shows the half of a run that holds the file's exclusive lock. */
#ifndef QUILLDUMP_SHARED_LOCK_H
#define QUILLDUMP_SHARED_LOCK_H

#include <stdio.h>

/* Takes a shared lock on file (released when it is closed), waiting for a
   run that holds it exclusively and saying so once on standard error.
   Returns 0, or -1 when the lock cannot be taken for another reason. */
int funcLockShared(FILE *file, const char *path);

#endif
