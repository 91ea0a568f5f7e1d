/* SPDX-License-Identifier: MIT */
/* A file's bytes in memory: a regular file mapped read-only (crewkeys' and
   crewmerge's inputs, crewroll's master), or read into fresh memory where a
   mapping is not possible (a pipe, a device, a file system that refuses) or
   not wanted (crewmerge's master, which it changes). A mapped file that
   shrinks under the run does not end it with SIGBUS: the pages it lost read
   as zero bytes from then on and the image says it was cut, so that the
   caller reports a read error. A cut inside the last page, or a rewrite in
   place, faults nowhere: the image notes the file's size and modification
   time when it is mapped, and the caller compares them before it uses the
   bytes it took (funcFileImageChanged). Each caller decides what a missing
   memory or a read error means. Header-only. */
#ifndef PERSONNEL_FILE_IMAGE_H
#define PERSONNEL_FILE_IMAGE_H

#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "common/retryCalls.h"

struct StructFileImage {
  unsigned char *bytes = NULL;
  size_t size = 0;
  size_t capacity = 0; /* of read memory; 0 for a mapping */
  int guardSlot = -1;  /* its mapping's place in g_guardedMappings; -1 when read */
  int fd = -1;         /* the mapped file, and its size and modification time when mapped */
  off_t mappedSize = 0;
  struct timespec modified = {};
};

enum FileImageRead {
  FILE_IMAGE_READ,      /* every byte to the end of the file */
  FILE_IMAGE_NO_MEMORY, /* the image could not grow; it holds what was read */
  FILE_IMAGE_READ_ERROR /* the file failed; the image holds what was read before */
};

/* The mappings that a shrinking file may cut; the run maps at most two
   files at once. */
enum { GUARDED_MAPPING_COUNT = 4 };

struct GuardedMapping {
  uintptr_t start, end; /* whole pages; start 0: a free slot */
  volatile sig_atomic_t cut;
};

inline GuardedMapping g_guardedMappings[GUARDED_MAPPING_COUNT];

/* SIGBUS on a page of a guarded mapping whose file got shorter: covers the
   rest of the mapping with zero pages, notes the cut, and the access is
   made again. Any other SIGBUS ends the process as it would have. */
static inline void funcCoverLostPages(int, siginfo_t *info, void *) {
  const uintptr_t at = (uintptr_t)info->si_addr;
  const uintptr_t page = at & ~((uintptr_t)getpagesize() - 1);
  for (GuardedMapping &mapping : g_guardedMappings) {
    if (mapping.start == 0 || at < mapping.start || at >= mapping.end) continue;
    if (mmap((void *)page, mapping.end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
      break;
    mapping.cut = 1;
    return;
  }
  signal(SIGBUS, SIG_DFL);
}

/* Takes a slot for a mapping of length bytes at start; -1 when none is free
   or the guard cannot be installed (the file is then read instead). */
static inline int funcGuardMapping(void *start, size_t length) {
  static bool installed = false;
  if (!installed) {
    struct sigaction action = {};
    action.sa_sigaction = funcCoverLostPages;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGBUS, &action, NULL) != 0) return -1;
    installed = true;
  }
  const size_t page = (size_t)getpagesize();
  for (int slot = 0; slot < GUARDED_MAPPING_COUNT; slot++) {
    GuardedMapping &mapping = g_guardedMappings[slot];
    if (mapping.start != 0) continue;
    mapping.cut = 0;
    mapping.end = (uintptr_t)start + (length + page - 1) / page * page;
    mapping.start = (uintptr_t)start;
    return slot;
  }
  return -1;
}

/* Whether image's file shrank under its mapping: bytes read from it since
   then may be zeros. Ask after taking the bytes. */
static inline bool funcFileImageCut(const StructFileImage *image) {
  std::atomic_signal_fence(std::memory_order_seq_cst);
  return image->guardSlot >= 0 && g_guardedMappings[image->guardSlot].cut != 0;
}

/* Whether status shows a file other than the one whose size and
   modification time were noted: cut, grown or written to since. */
static inline bool funcFileStatusDiffers(const struct stat *status, off_t size, const struct timespec *modified) {
  return status->st_size != size || status->st_mtim.tv_sec != modified->tv_sec ||
         status->st_mtim.tv_nsec != modified->tv_nsec;
}

/* Whether the file behind a mapped image is no longer the file mapped: cut
   under the mapping, or of another size or modification time (rewritten in
   place, cut inside its last page, which reads as zeros without a fault).
   A system call: ask once for a block of bytes taken, before any of them is
   used. A read image is the run's own and never changes. */
static inline bool funcFileImageChanged(const StructFileImage *image) {
  if (image->guardSlot < 0) return false;
  struct stat status;
  return funcFileImageCut(image) || fstat(image->fd, &status) != 0 ||
         funcFileStatusDiffers(&status, image->mappedSize, &image->modified);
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
  return 1;
}

/* Reads fd from its current position to its end into image, reusing the
   image's memory (room for a regular file's whole size is taken first). */
static inline FileImageRead funcReadFileImage(int fd, StructFileImage *image) {
  struct stat status;
  image->size = 0;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && !funcGrowFileImage(image, (size_t)status.st_size + 1))
    return FILE_IMAGE_NO_MEMORY;
  for (;;) {
    if (image->size == image->capacity && !funcGrowFileImage(image, image->size + 1)) return FILE_IMAGE_NO_MEMORY;
    const ssize_t got = funcReadSome(fd, image->bytes + image->size, image->capacity - image->size);
    if (got == 0) return FILE_IMAGE_READ;
    if (got < 0) return FILE_IMAGE_READ_ERROR;
    image->size += (size_t)got;
  }
}

/* Maps fd (a regular file just opened for reading) whole, read-only and
   shared: 1, or 0 when it cannot be mapped (image unchanged). An empty file
   maps to no bytes. */
static inline int funcTryMapFileImage(int fd, StructFileImage *image) {
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  if (status.st_size == 0) {
    image->size = 0;
    return 1;
  }
  void *start = mmap(NULL, (size_t)status.st_size, PROT_READ, MAP_SHARED, fd, 0);
  if (start == MAP_FAILED) return 0;
  const int slot = funcGuardMapping(start, (size_t)status.st_size);
  if (slot < 0) {
    munmap(start, (size_t)status.st_size);
    return 0;
  }
  image->bytes = (unsigned char *)start;
  image->size = (size_t)status.st_size;
  image->capacity = 0;
  image->guardSlot = slot;
  image->fd = fd;
  image->mappedSize = status.st_size;
  image->modified = status.st_mtim;
  return 1;
}

/* Maps fd (a file just opened for reading) whole, or reads it into image
   where it cannot be mapped. */
static inline FileImageRead funcMapFileImage(int fd, StructFileImage *image) {
  return funcTryMapFileImage(fd, image) ? FILE_IMAGE_READ : funcReadFileImage(fd, image);
}

/* Gives back image's memory or mapping; it is empty then. */
static inline void funcReleaseFileImage(StructFileImage *image) {
  if (image->guardSlot >= 0) {
    munmap(image->bytes, image->size);
    g_guardedMappings[image->guardSlot].start = 0;
  } else {
    free(image->bytes);
  }
  *image = StructFileImage{};
}

#endif
