#include "crewmerge.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fatalEnd.h"

void funcReserveFileImage(StructFileImage *image, size_t size) {
  if (size <= image->capacity) return;
  size_t capacity = image->capacity < 4096 ? 4096 : image->capacity;
  while (capacity < size) capacity *= 2;
  void *grown = realloc(image->bytes, capacity);
  if (grown == NULL) funcEndOutOfKeyMemory();
  image->bytes = (unsigned char *)grown;
  image->capacity = capacity;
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
