/* SPDX-License-Identifier: MIT */
#include "common/writeAll.h"

#include <errno.h>
#include <fcntl.h>
#include <liburing.h>
#include <unistd.h>

/* Measured: smaller steps cost more syncs, larger ones leave more to the
   final sync. */
enum { EARLY_SYNC_STEP = 8 << 20 };

/* The new output whose bytes go to the disk while it is written (-1 when
   none), and the bytes written to it since its last early sync began. */
static int g_earlyFd = -1;
static off_t g_syncedUpTo;
static size_t g_unsynced;

/* The early syncs run in the kernel's own time, one at a time, through a
   ring of the process's; without one (a kernel that refuses it) the
   writeback is only started. A failed early sync fails the file: its error
   may not reach the final sync again. */
static struct io_uring g_syncRing;
static bool g_ringReady = false;
static bool g_ringTried = false;
static bool g_syncInFlight = false;
static bool g_earlySyncFailed = false;

static void funcTakeSyncResult(struct io_uring_cqe *completion) {
  if (completion->res < 0) g_earlySyncFailed = true;
  io_uring_cqe_seen(&g_syncRing, completion);
  g_syncInFlight = false;
}

/* Whether the sync in flight is done, waiting for it when wait is set. */
static bool funcSyncDone(bool wait) {
  if (!g_syncInFlight) return true;
  struct io_uring_cqe *completion;
  int result;
  do {
    result = wait ? io_uring_wait_cqe(&g_syncRing, &completion) : io_uring_peek_cqe(&g_syncRing, &completion);
  } while (result == -EINTR);
  if (result == 0) {
    funcTakeSyncResult(completion);
  } else if (wait) {
    /* the ring broke: the sync's outcome is unknown */
    g_earlySyncFailed = true;
    g_syncInFlight = false;
  }
  return !g_syncInFlight;
}

void funcWriteBackEarly(int fd) {
  const int cause = errno;
  funcSyncDone(true);
  if (fd >= 0 && !g_ringTried) {
    g_ringTried = true;
    g_ringReady = io_uring_queue_init(2, &g_syncRing, 0) == 0;
  }
  g_earlyFd = fd;
  g_syncedUpTo = 0;
  g_unsynced = 0;
  g_earlySyncFailed = false;
  errno = cause;
}

int funcEarlyWritebackFailed(void) {
  const int cause = errno;
  funcSyncDone(true);
  errno = cause;
  return g_earlySyncFailed;
}

/* Sends what was written to the early file since the last step on its way
   to the disk: a background sync where the ring is there (none while one
   runs), else the start of the writeback. Says nothing. */
static void funcStepEarlySync(int fd, size_t written) {
  if (fd != g_earlyFd || fd < 0) return;
  g_unsynced += written;
  if (g_unsynced < EARLY_SYNC_STEP) return;
  const int cause = errno;
  if (!g_ringReady) {
    sync_file_range(fd, g_syncedUpTo, (off_t)g_unsynced, SYNC_FILE_RANGE_WRITE);
  } else if (funcSyncDone(false)) {
    struct io_uring_sqe *request = io_uring_get_sqe(&g_syncRing);
    if (request != NULL) {
      io_uring_prep_fsync(request, fd, IORING_FSYNC_DATASYNC);
      g_syncInFlight = io_uring_submit(&g_syncRing) == 1;
    }
  } else {
    errno = cause;
    return; /* the bytes wait for the next step */
  }
  errno = cause;
  g_syncedUpTo += (off_t)g_unsynced;
  g_unsynced = 0;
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
  funcStepEarlySync(fd, done);
  return done;
}
