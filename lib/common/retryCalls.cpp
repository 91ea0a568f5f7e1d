/* SPDX-License-Identifier: MIT */
#include "common/retryCalls.h"

#include <errno.h>
#include <sys/file.h>
#include <unistd.h>

// Runs pread, write and pwrite through one shared loop, the enum picking the call for each round,
// while read and flock retry in small loops of their own. A count below the requested size tells
// the caller to look at errno; after a full count errno means nothing.
enum TransferCall { CALL_PREAD, CALL_WRITE, CALL_PWRITE };

static ssize_t funcTransferOnce(TransferCall call, int fd, char *bytes, size_t size, off_t offset) {
  switch (call) {
    case CALL_PREAD: return pread(fd, bytes, size, offset);
    case CALL_WRITE: return write(fd, bytes, size);
    case CALL_PWRITE: return pwrite(fd, bytes, size, offset);
  }
  return -1;
}

/* The one policy: call again after EINTR, go on after a short transfer,
   stop at the end of the file (0 bytes read) or at the first failure. */
static size_t funcTransferAll(TransferCall call, int fd, char *bytes, size_t size, off_t offset) {
  const bool reading = call == CALL_PREAD;
  size_t done = 0;
  // A size of 0 makes no call and returns 0 with errno untouched.
  while (done < size) {
    // After 3000 of 8192 bytes, the next round asks for 5192 at offset + 3000.
    const ssize_t moved = funcTransferOnce(call, fd, bytes + done, size - done, offset + (off_t)done);
    if (moved > 0) {
      done += (size_t)moved;
    } else if (moved < 0 && errno == EINTR) {
      continue;
    } else {
      // A call that returns 0 sets no errno, so a stale value would otherwise pass for the cause.
      if (moved == 0) errno = reading ? 0 : ENOSPC;
      break;
    }
  }
  return done;
}

ssize_t funcReadSome(int fd, void *bytes, size_t size) {
  for (;;) {
    const ssize_t got = read(fd, bytes, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

size_t funcPreadAll(int fd, void *bytes, size_t size, off_t offset) {
  return funcTransferAll(CALL_PREAD, fd, (char *)bytes, size, offset);
}

size_t funcWriteAll(int fd, const void *bytes, size_t size) {
  // The cast drops const only to fit the shared signature; write ignores the offset and uses the
  // descriptor's own position.
  return funcTransferAll(CALL_WRITE, fd, (char *)bytes, size, 0);
}

size_t funcPwriteAll(int fd, const void *bytes, size_t size, off_t offset) {
  return funcTransferAll(CALL_PWRITE, fd, (char *)bytes, size, offset);
}

int funcFlock(int fd, int operation) {
  for (;;) {
    if (flock(fd, operation) == 0) return 0;
    // With LOCK_NB, a lock held elsewhere fails with EWOULDBLOCK and returns -1 at once.
    if (errno != EINTR) return -1;
  }
}
