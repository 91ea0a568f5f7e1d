/* SPDX-License-Identifier: MIT */
#include "common/writeAll.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

/* Measured: smaller kicks cost calls, larger ones leave more to the sync. */
enum { WRITEBACK_KICK_SIZE = 8 << 20 };

/* The file whose writeback starts early (-1 when none): the bytes written
   to it before kickedUpTo are on their way, unkicked more after them. */
static int g_earlyFd = -1;
static off_t g_kickedUpTo;
static size_t g_unkicked;

void funcWriteBackEarly(int fd) {
  g_earlyFd = fd;
  g_kickedUpTo = 0;
  g_unkicked = 0;
}

/* Starts the writeback of what was written to the early file since the last
   kick; a failure changes nothing and says nothing. */
static void funcKickWriteback(int fd, size_t written) {
  if (fd != g_earlyFd || fd < 0) return;
  g_unkicked += written;
  if (g_unkicked < WRITEBACK_KICK_SIZE) return;
  const int cause = errno;
  sync_file_range(fd, g_kickedUpTo, (off_t)g_unkicked, SYNC_FILE_RANGE_WRITE);
  errno = cause;
  g_kickedUpTo += (off_t)g_unkicked;
  g_unkicked = 0;
}

size_t funcWriteAll(int fd, const void *bytes, size_t size) {
  const char *from = (const char *)bytes;
  size_t done = 0;
  while (done < size) {
    const ssize_t written = write(fd, from + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += (size_t)written;
  }
  funcKickWriteback(fd, done);
  return done;
}
