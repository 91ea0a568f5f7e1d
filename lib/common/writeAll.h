/* SPDX-License-Identifier: MIT */
/* The one write loop of the suite: short writes and interrupted ones go on.
   The writes to the new output being written (newOutputFile.h) start its
   writeback to the disk as they go, so that the sync that completes the
   file finds little left to wait for. */
#ifndef QUILL_WRITE_ALL_H
#define QUILL_WRITE_ALL_H

#include <stddef.h>

/* Writes size bytes to fd; returns how many of them reached it (size unless
   a write failed, errno then telling why). */
size_t funcWriteAll(int fd, const void *bytes, size_t size);

/* From now on the writes to fd, a new file written from its start, send
   every further 8 MiB on their way to the disk; -1 for no file. Only a
   start: whether the bytes reached the disk is the final sync's to say. */
void funcWriteBackEarly(int fd);

#endif
