/* SPDX-License-Identifier: MIT */
/* A file's bytes read into memory once (the master file of crewmerge and
   crewroll, the edited transactions of crewmerge). Each caller decides what
   a missing memory or a read error means. Header-only. */
#ifndef PERSONNEL_FILE_IMAGE_H
#define PERSONNEL_FILE_IMAGE_H

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct StructFileImage {
  unsigned char *bytes;
  size_t size;
  size_t capacity;
};

enum FileImageRead {
  FILE_IMAGE_READ,      /* every byte to the end of the file */
  FILE_IMAGE_NO_MEMORY, /* the image could not grow; it holds what was read */
  FILE_IMAGE_READ_ERROR /* the file failed; the image holds what was read before */
};

/* Asks for huge pages under a large image: its records are read in key
   order, all over it, and small pages would cost a page-table walk each. */
static inline void funcAdviseHugePages(StructFileImage *image) {
  const uintptr_t huge = (uintptr_t)2 << 20;
  const uintptr_t start = ((uintptr_t)image->bytes + huge - 1) & ~(huge - 1);
  const uintptr_t end = ((uintptr_t)image->bytes + image->capacity) & ~(huge - 1);
  if (end > start) madvise((void *)start, end - start, MADV_HUGEPAGE);
}

/* Makes room for size bytes: 1, or 0 when memory cannot be had (the image
   is then unchanged). */
static inline int funcGrowFileImage(StructFileImage *image, size_t size) {
  if (size <= image->capacity) return 1;
  size_t capacity = image->capacity < 4096 ? 4096 : image->capacity;
  while (capacity < size) capacity *= 2;
  void *grown = realloc(image->bytes, capacity);
  if (grown == NULL) return 0;
  image->bytes = (unsigned char *)grown;
  image->capacity = capacity;
  funcAdviseHugePages(image);
  return 1;
}

/* Reads file from its current position to its end into image, reusing the
   image's memory (room for a regular file's whole size is taken first). */
static inline FileImageRead funcReadFileImage(FILE *file, StructFileImage *image) {
  const int fd = fileno(file);
  struct stat status;
  image->size = 0;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && !funcGrowFileImage(image, (size_t)status.st_size + 1))
    return FILE_IMAGE_NO_MEMORY;
  for (;;) {
    if (image->size == image->capacity && !funcGrowFileImage(image, image->size + 1)) return FILE_IMAGE_NO_MEMORY;
    const ssize_t n = read(fd, image->bytes + image->size, image->capacity - image->size);
    if (n > 0) {
      image->size += (size_t)n;
    } else if (n == 0) {
      return FILE_IMAGE_READ;
    } else if (errno != EINTR) {
      return FILE_IMAGE_READ_ERROR;
    }
  }
}

#endif
