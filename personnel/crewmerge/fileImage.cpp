/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include "common/fatalEnd.h"

void funcReserveFileImage(StructFileImage *image, size_t size) {
  if (!funcGrowFileImage(image, size)) funcEndOutOfKeyMemory();
}

int funcReadWholeFile(FILE *file, StructFileImage *image) {
  const FileImageRead result = funcReadFileImage(file, image);
  // Lack of memory goes to funcEndOutOfKeyMemory, so callers need to handle 0 only for a file that
  // was not read.
  if (result == FILE_IMAGE_NO_MEMORY) funcEndOutOfKeyMemory();
  return result == FILE_IMAGE_READ;
}
