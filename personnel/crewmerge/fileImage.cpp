/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fatalEnd.h"

/* Asks for huge pages under a large image: its records are read in key
   order, all over it, and small pages would cost a page-table walk each. */
static void funcAdviseHugePages(StructFileImage *image) {
  const uintptr_t huge = (uintptr_t)2 << 20;
  const uintptr_t start = ((uintptr_t)image->bytes + huge - 1) & ~(huge - 1);
  const uintptr_t end = ((uintptr_t)image->bytes + image->capacity) & ~(huge - 1);
  if (end > start) madvise((void *)start, end - start, MADV_HUGEPAGE);
}

void funcReserveFileImage(StructFileImage *image, size_t size) {
  if (size <= image->capacity) return;
  size_t capacity = image->capacity < 4096 ? 4096 : image->capacity;
  while (capacity < size) capacity *= 2;
  void *grown = realloc(image->bytes, capacity);
  if (grown == NULL) funcEndOutOfKeyMemory();
  image->bytes = (unsigned char *)grown;
  image->capacity = capacity;
  funcAdviseHugePages(image);
}

int funcReadFileImage(FILE *file, StructFileImage *image) {
  const int fd = fileno(file);
  struct stat status;
  image->size = 0;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) funcReserveFileImage(image, (size_t)status.st_size + 1);
  for (;;) {
    if (image->size == image->capacity) funcReserveFileImage(image, image->size + 1);
    const ssize_t n = read(fd, image->bytes + image->size, image->capacity - image->size);
    if (n > 0) {
      image->size += (size_t)n;
    } else if (n == 0) {
      return 1;
    } else if (errno != EINTR) {
      return 0;
    }
  }
}
