/* The key arrays of the personnel programs, on the growth rule of the suite.
   When memory cannot be had the run ends with status 1: it never goes on
   with a missing array. */
#ifndef PERSONNEL_KEY_ARRAYS_H
#define PERSONNEL_KEY_ARRAYS_H

#include <stdio.h>

#include "common/growableArray.h"
#include "common/reportStream.h"

[[noreturn]] static inline void funcExitOutOfMemory(void) {
  fputs(KEY_ARRAY_OUT_OF_MEMORY_MESSAGE, stdout);
  funcExitReport(1);
}

/* A new array with room for 3 elements. */
template <typename T> static inline T *funcNewKeyArray(void) {
  void *array = funcAllocKeyArray(sizeof(T));
  if (array == NULL) funcExitOutOfMemory();
  return (T *)array;
}

/* Makes room in *array for element index (grows it when it is full). */
template <typename T> static inline void funcMakeRoomForKey(T **array, int index) {
  void *grown = *array;
  if (!funcGrowKeyArray(&grown, sizeof(T), index)) funcExitOutOfMemory();
  *array = (T *)grown;
}

#endif
