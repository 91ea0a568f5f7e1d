/* SPDX-License-Identifier: MIT */
/* The one write loop of the suite: short writes and interrupted ones go on. */
#ifndef QUILL_WRITE_ALL_H
#define QUILL_WRITE_ALL_H

#include <stddef.h>

/* Writes size bytes to fd; returns how many of them reached it (size unless
   a write failed, errno then telling why). */
size_t funcWriteAll(int fd, const void *bytes, size_t size);

#endif
