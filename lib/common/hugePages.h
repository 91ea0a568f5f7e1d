/* SPDX-License-Identifier: MIT */
/* Large working arrays on huge pages where the system gives them on request:
   a run that fills tens of MiB of fresh memory takes a fault per 2 MiB
   instead of per 4 KiB. Header-only. */
#ifndef QUILL_HUGE_PAGES_H
#define QUILL_HUGE_PAGES_H

#include <stddef.h>
#include <stdint.h>
#include <sys/mman.h>

/* Memory of this size or more is worth the advice. */
enum { HUGE_PAGE_ADVICE_MIN = 4 << 20 };

/* Asks for huge pages under the whole pages of the size bytes at memory
   (from malloc or realloc, not yet filled). Only advice: where it is
   refused nothing changes. */
static inline void funcAdviseHugePages(void *memory, size_t size) {
  if (memory == NULL || size < HUGE_PAGE_ADVICE_MIN) return;
  const uintptr_t page = 4096;
  const uintptr_t start = ((uintptr_t)memory + page - 1) & ~(page - 1);
  const uintptr_t end = ((uintptr_t)memory + size) & ~(page - 1);
  if (end > start) madvise((void *)start, end - start, MADV_HUGEPAGE);
}

#endif
