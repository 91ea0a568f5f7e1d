/* SPDX-License-Identifier: MIT */
/* Key arrays of the suite: room for 3 elements at the start, grown by 3
   elements whenever they are full, before the element that does not fit is
   stored. Memory is never released before the process ends. Header-only. */
#ifndef QUILL_GROWABLE_ARRAY_H
#define QUILL_GROWABLE_ARRAY_H

#include <stddef.h>
#include <stdlib.h>

enum { GROWABLE_ARRAY_STEP = 3 };

/* A new array of T with room for 3 elements, or NULL. */
template <typename T> static inline T *funcAllocKeyArray(void) { return (T *)malloc(GROWABLE_ARRAY_STEP * sizeof(T)); }

/* Makes room in *array for element index: when index is a non-zero multiple
   of 3 the array is full and grows to index + 3 elements. Returns 1 on
   success, 0 when memory cannot be had (the array is then unchanged). */
template <typename T> static inline int funcGrowKeyArray(T **array, int index) {
  if (index == 0 || index % GROWABLE_ARRAY_STEP != 0) return 1;
  void *grown = realloc(*array, ((size_t)index + GROWABLE_ARRAY_STEP) * sizeof(T));
  if (grown == NULL) return 0;
  *array = (T *)grown;
  return 1;
}

#endif
