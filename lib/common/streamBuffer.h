/* SPDX-License-Identifier: MIT */
/* Streams read or written in large blocks: the default block of a pipe or
   file is a few KiB, a system call each. Header-only. */
#ifndef QUILL_STREAM_BUFFER_H
#define QUILL_STREAM_BUFFER_H

#include <stddef.h>
#include <stdio.h>
#include <unistd.h>

/* Gives stream buffer as its block; a terminal keeps its line buffering.
   Call before the first read or write. The buffer is passed in and must
   live as long as the stream: given none, the C library keeps its default
   size. */
template <size_t N> static inline void funcUseLargeBuffer(FILE *stream, char (&buffer)[N]) {
  if (!isatty(fileno(stream))) setvbuf(stream, buffer, _IOFBF, N);
}

#endif
