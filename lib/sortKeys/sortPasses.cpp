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

// The sorted table follows the last pass's table, which it repeats.
constexpr const char *SORTED_HEADING = "\nsorted:";

// Prints the table after the pass of key k, and after the last pass
// (lastKey - 1) the sorted table with it.
void funcPrintPassTable(int k, int lastKey, int numElements, int numArrays, const int *typeCodes, void *const *arrays) {
  funcPrintPassHeading(k);
  if (k == lastKey - 1)
    funcPrintArraysTwice(numElements, numArrays, typeCodes, arrays, SORTED_HEADING);
  else
    funcPrintArrays(numElements, numArrays, typeCodes, arrays);
}

// Returns whether the sorted table has been printed (with the last pass's).
bool funcSortPasses(int numElements, int keyCount, void *const *arrays, int numArrays, const int *typeCodes,
                    const SortWorkspace *workStructRec) {
  if (numArrays < 1) return false;
  int lastKey = keyCount < numArrays ? keyCount : numArrays;
  int k = 1;
  if (lastKey >= 2 && funcSortByFirstTwoKeys(numElements, arrays, numArrays, typeCodes, workStructRec)) {
    funcPrintPassTable(k++, lastKey, numElements, numArrays, typeCodes, arrays);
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
    funcPrintPassTable(k, lastKey, numElements, numArrays, typeCodes, arrays);
  }
  return lastKey >= 2;
}

}  // namespace

void funcSortArrays(int numElements, int keyCount, void *const *arrays, int numArrays, const int *typeCodes,
                    const SortWorkspace *workStructRec) {
  fputs("\nas read:", stdout);
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
  if (funcSortPasses(numElements, keyCount, arrays, numArrays, typeCodes, workStructRec)) return;
  fputs(SORTED_HEADING, stdout);
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
}
