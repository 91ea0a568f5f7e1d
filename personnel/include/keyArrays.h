/* SPDX-License-Identifier: MIT */
/* The key arrays of the personnel programs, on the growth rule of the suite.
   When memory cannot be had the run ends with status 1: it never goes on
   with a missing array. */
#ifndef PERSONNEL_KEY_ARRAYS_H
#define PERSONNEL_KEY_ARRAYS_H

#include "common/fatalEnd.h"
#include "common/growableArray.h"

/* A new array with room for 3 elements. */
template <typename T> static inline T *funcNewKeyArray(void) {
  T *array = funcAllocKeyArray<T>();
  if (array == NULL) funcEndOutOfKeyMemory();
  return array;
}

/* Makes room in *array for element index (grows it when it is full). */
template <typename T> static inline void funcMakeRoomForKey(T **array, int index) {
  if (!funcGrowKeyArray(array, index)) funcEndOutOfKeyMemory();
}

#endif
