/* SPDX-License-Identifier: MIT */
/* The one write loop of the suite: short writes and interrupted ones go on.
   The writes to the new output being written (newOutputFile.h) go to the
   disk as they go, so that the sync that completes the file finds little
   left to wait for. */
#ifndef QUILL_WRITE_ALL_H
#define QUILL_WRITE_ALL_H

#include <stddef.h>

/* Writes size bytes to fd; returns how many of them reached it (size unless
   a write failed, errno then telling why). */
size_t funcWriteAll(int fd, const void *bytes, size_t size);

/* From now on the writes to fd, a new file written from its start, start a
   sync of the file in the background after every further 8 MiB; -1 for no
   file. Waits for a sync in flight of the file before. */
void funcWriteBackEarly(int fd);

/* Waits for a background sync in flight; 1 when one of the file's failed,
   which fails the file whatever its final sync says. */
int funcEarlyWritebackFailed(void);

#endif
