/* SPDX-License-Identifier: MIT */
/* The suite's one wrapper for each system call that moves bytes: an
   interrupted call is made again, and a short transfer goes on from where
   it stopped, so a caller sees a transfer whole or learns why it is not. */
#ifndef QUILL_RETRY_CALLS_H
#define QUILL_RETRY_CALLS_H

#include <stddef.h>
#include <sys/types.h>

/* read: what one call gives (a pipe gives what it holds now, and the
   caller reads on as it needs): the bytes read, 0 at the end of the file,
   -1 when the read failed (errno). */
ssize_t funcReadSome(int fd, void *bytes, size_t size);

/* The others go on after a short transfer and return the bytes
   transferred: size, or fewer when a read met the end of the file (errno
   then 0) or a call failed (errno tells why; a write that takes no byte is
   ENOSPC). */
size_t funcPreadAll(int fd, void *bytes, size_t size, off_t offset);
size_t funcWriteAll(int fd, const void *bytes, size_t size);
size_t funcPwriteAll(int fd, const void *bytes, size_t size, off_t offset);

/* flock, called again after EINTR: 0, or -1 (errno). */
int funcFlock(int fd, int operation);

#endif
