/* SPDX-License-Identifier: MIT */
#include "common/writeAll.h"

#include <errno.h>
#include <unistd.h>

size_t funcWriteAll(int fd, const void *bytes, size_t size) {
  const char *from = (const char *)bytes;
  size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd, from + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += (size_t)written;
  }
  return done;
}
