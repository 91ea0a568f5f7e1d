/* SPDX-License-Identifier: MIT */
// The passes of the key sort: the whole range by the first key, then each
// group that agrees on all earlier keys by the next key.
#include "sortKeysInternal.h"

#include <stdio.h>

namespace {

// Number of adjacent pairs from start on (p < end) that agree on every key
// before key k, the smallest of the runs of equal pairs of those keys; a NaN
// agrees with nothing.
int funcEqualRunLength(int k, int start, int end, void *const *arrays, const int *typeCodes) {
  int run = end - start;
  for (int a = 0; a < k && run > 0; a++) run = funcEqualPairs(a, start, start + run, arrays, typeCodes);
  return run;
}

// Opens the table of the arrays after the pass of key k.
void funcPrintPassHeading(int k) { printf("\nk: %d\n", k); }

// Prints the table after the pass of key k.
void funcPrintPassTable(int k, int numElements, int numArrays, const int *typeCodes, void *const *arrays) {
  funcPrintPassHeading(k);
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
}

void funcSortPasses(int numElements, int keyCount, void *const *arrays, int numArrays, const int *typeCodes,
                    const SortWorkspace *workStructRec) {
  if (numArrays < 1) return;
  int lastKey = keyCount < numArrays ? keyCount : numArrays;
  int k = 1;
  if (lastKey >= 2 && funcSortByFirstTwoKeys(numElements, arrays, numArrays, typeCodes, workStructRec)) {
    funcPrintPassTable(k++, numElements, numArrays, typeCodes, arrays);
  } else {
    funcSortRange(0, 0, numElements, arrays, numArrays, typeCodes, workStructRec);
  }
  for (; k < lastKey; k++) {
    int j = 0;
    while (j < numElements - 1) {
      int m = funcEqualRunLength(k, j, numElements - 1, arrays, typeCodes);
      if (m == 0) {
        j++;
      } else {
        funcSortRange(k, j, j + m + 1, arrays, numArrays, typeCodes, workStructRec);
        j += m + 1;
      }
    }
    funcPrintPassTable(k, numElements, numArrays, typeCodes, arrays);
  }
}

}  // namespace

void funcSortArrays(int numElements, int keyCount, void *const *arrays, int numArrays, const int *typeCodes,
                    const SortWorkspace *workStructRec) {
  fputs("\nas read:", stdout);
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
  funcSortPasses(numElements, keyCount, arrays, numArrays, typeCodes, workStructRec);
  fputs("\nsorted:", stdout);
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
}
