/* SPDX-License-Identifier: MIT */
// funcSortKeys: validates the type names, fetches the arrays and sorts.
#include "quill.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "sortKeysInternal.h"

// Turns the variable arguments into a table of array pointers beside a table of type codes, then
// passes both to funcSortArrays, which reorders the caller's own arrays and prints the trace.
extern "C" int funcSortKeys(int numElements, int keyCount, const char *const typeNames[], int numArrays, ...) {
  // For numArrays 0 one slot is still requested, since malloc(0) may return NULL and pass for
  // exhausted memory.
  const size_t slots = numArrays > 0 ? (size_t)numArrays : 1;
  int *typeCodes = (int *)malloc(slots * sizeof(int));
  void **arrays = (void **)malloc(slots * sizeof(void *));
  if (typeCodes == NULL || arrays == NULL) {
    puts("\nError: not enough memory in funcBubbleSort, abnormally terminating process  . . . ");
    exit(1);
  }
  for (int i = 0; i < numArrays; i++) {
    typeCodes[i] = funcSortTypeCode(typeNames[i]);
    if (typeCodes[i] < 0) {
      puts("\nError: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . ");
      exit(1);
    }
  }
  va_list args;
  va_start(args, numArrays);
  // The caller must pass at least numArrays data pointers; va_arg cannot detect a missing one.
  for (int i = 0; i < numArrays; i++) arrays[i] = va_arg(args, void *);
  va_end(args);

  // Without working memory the sort runs in place (the bubble sort).
  SortWorkspace workStructRec;
  // The result needs no check: failure leaves order NULL, which funcSortRange tests.
  funcAllocSortWorkspace(&workStructRec, numElements);
  funcSortArrays(numElements, keyCount, arrays, numArrays, typeCodes, &workStructRec);
  funcFreeSortWorkspace(&workStructRec);
  free(arrays);
  free(typeCodes);
  return 0;
}
