// SPDX-License-Identifier: MIT
// Preloaded into a program, makes it meet a file system without flock (some
// FUSE and network mounts): every flock fails with ENOLCK.
#include <errno.h>
#include <sys/file.h>

extern "C" int flock(int, int) {
  errno = ENOLCK;
  return -1;
}
