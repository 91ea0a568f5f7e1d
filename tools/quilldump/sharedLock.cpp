/* SPDX-License-Identifier: MIT */
#include "sharedLock.h"

#include <errno.h>
#include <sys/file.h>

// Tries the lock without blocking first, so the waiting message appears only on a conflict, then
// blocks, retrying after an interrupting signal.
int funcLockShared(FILE *file, const char *path) {
  const int fd = fileno(file);
  if (flock(fd, LOCK_SH | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK) return -1;
  fprintf(stderr, "quilldump: waiting for %s, in use by another run\n", path);
  while (flock(fd, LOCK_SH) != 0) {
    if (errno != EINTR) return -1;
  }
  return 0;
}
