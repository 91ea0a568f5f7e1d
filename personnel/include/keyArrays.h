/* SPDX-License-Identifier: MIT */
/* The key arrays of the personnel programs, on the growth rule of the suite.
   When memory cannot be had the run ends with status 1: it never goes on
   with a missing array. */
#ifndef PERSONNEL_KEY_ARRAYS_H
#define PERSONNEL_KEY_ARRAYS_H

#include "common/fatalEnd.h"
#include "common/growableArray.h"

#include <stdlib.h>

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

/* Gives *array (new, or holding fewer than count elements) room for count
   elements in one step: the room that growing it element by element by the
   rule would end with, the smallest multiple of 3 that is at least count
   (and at least 3). */
template <typename T> static inline void funcReserveKeyArray(T **array, int count) {
  const size_t step = GROWABLE_ARRAY_STEP;
  const size_t room = count <= (int)step ? step : ((size_t)count + step - 1) / step * step;
  void *grown = realloc(*array, room * sizeof(T));
  if (grown == NULL) funcEndOutOfKeyMemory();
  *array = (T *)grown;
}

#endif
