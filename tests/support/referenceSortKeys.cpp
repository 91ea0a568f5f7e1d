// SPDX-License-Identifier: MIT
// The reference for the key sort: the plain bubble sort with full passes,
// quadratic, written step by step as the routine is defined. The library's
// sort must match it in order, trace and messages.
#include "referenceSortKeys.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Sorts parallel arrays, one per column, by several keys, the first array being the first key. A
// bubble sort orders all rows by that key; each later key then reorders only runs of neighbouring
// rows that agree in all keys before it. Type names are turned into codes once at entry, and the
// helpers switch on these to cast the untyped array pointers. The rows are printed as read, after
// each key but the first, and sorted.
const char *const kTypeNames[] = {"char", "int", "double", "string"};
// Each value is an index into kTypeNames, so the two lists must keep the same order.
enum { TYPE_CHAR = 0, TYPE_INT = 1, TYPE_DOUBLE = 2, TYPE_STRING = 3, TYPE_COUNT = 4 };

// Tests row p against row p + 1, so p + 1 must exist. The answer is the character '1' or '0', both
// of which count as true, so a caller has to compare it with '1'.
char funcCompare(int a, int p, void **arrays, const int *typeCodes) {
  switch (typeCodes[a]) {
    case TYPE_CHAR: return ((char *)arrays[a])[p] == ((char *)arrays[a])[p + 1] ? '1' : '0';
    case TYPE_INT: return ((int *)arrays[a])[p] == ((int *)arrays[a])[p + 1] ? '1' : '0';
    case TYPE_DOUBLE: return ((double *)arrays[a])[p] == ((double *)arrays[a])[p + 1] ? '1' : '0';
    case TYPE_STRING: return strcmp(((char **)arrays[a])[p], ((char **)arrays[a])[p + 1]) == 0 ? '1' : '0';
  }
  puts("\nError 101: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . ");
  exit(1);
}

bool greaterThanNext(int a, int p, void **arrays, const int *typeCodes) {
  switch (typeCodes[a]) {
    // The casts give bytes above 127 negative values on every platform, whether plain char is
    // signed there or not.
    case TYPE_CHAR: return (signed char)((char *)arrays[a])[p] > (signed char)((char *)arrays[a])[p + 1];
    case TYPE_INT: return ((int *)arrays[a])[p] > ((int *)arrays[a])[p + 1];
    case TYPE_DOUBLE: return ((double *)arrays[a])[p] > ((double *)arrays[a])[p + 1];
    case TYPE_STRING: return strcmp(((char **)arrays[a])[p], ((char **)arrays[a])[p + 1]) > 0;
  }
  puts("\nError 102: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . ");
  exit(1);
}

template <typename T> void swapNext(void *array, int p) {
  T *elements = (T *)array;
  T held = elements[p];
  elements[p] = elements[p + 1];
  elements[p + 1] = held;
}

// Exchanges the rows in the non-key arrays too, which keeps each row together. For strings only
// the pointers move.
void funcSwapAcrossAllArrays(char *swappedFlag, int p, void **arrays, int numArrays, const int *typeCodes) {
  *swappedFlag = '1';
  for (int a = 0; a < numArrays; a++) {
    switch (typeCodes[a]) {
      case TYPE_CHAR: swapNext<char>(arrays[a], p); break;
      case TYPE_INT: swapNext<int>(arrays[a], p); break;
      case TYPE_DOUBLE: swapNext<double>(arrays[a], p); break;
      case TYPE_STRING: swapNext<char *>(arrays[a], p); break;
    }
  }
}

// Sorts rows s to e - 1. Equal neighbours stay put, which keeps the order of the earlier rows and
// lets a pass without swaps end the loop.
void funcRangeCompareAndSwap(int r, int s, int e, void **arrays, int numArrays, const int *typeCodes) {
  char swappedFlag = '1';
  while (swappedFlag == '1') {
    swappedFlag = '0';
    // The last pair is e - 2 and e - 1; with fewer than two rows the body is not entered.
    for (int i = s; i <= e - 2; i++)
      if (greaterThanNext(r, i, arrays, typeCodes))
        funcSwapAcrossAllArrays(&swappedFlag, i, arrays, numArrays, typeCodes);
  }
}

// Counts how many rows after start equal it in all of the first k arrays: 2 for a run of three, 0
// for a row alone. Row end is read as well, so it must be the last row's index.
int compareIndexRangeAcrossArrays(int k, int start, int end, void **arrays, const int *typeCodes) {
  int smallest = end - start;
  for (int a = 0; a < k && smallest > 0; a++) {
    int count = 0;
    for (int p = start; p < end && funcCompare(a, p, arrays, typeCodes) == '1'; p++) count++;
    if (count < smallest) smallest = count;
  }
  return smallest;
}

void funcPrintArrays(int numElements, int numArrays, const int *typeCodes, void **arrays) {
  for (int p = 0; p < numElements; p++) {
    putchar('\n');
    for (int a = 0; a < numArrays; a++) {
      switch (typeCodes[a]) {
        case TYPE_CHAR: printf("%c, ", ((char *)arrays[a])[p]); break;
        case TYPE_INT: printf("%d, ", ((int *)arrays[a])[p]); break;
        case TYPE_DOUBLE: printf("%6.2f, ", ((double *)arrays[a])[p]); break;
        case TYPE_STRING: printf("%s, ", ((char **)arrays[a])[p]); break;
        default:
          puts("\nError 103: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . ");
          exit(1);
      }
    }
  }
  putchar('\n');
}

void funcBubbleSort(int numElements, int keyCount, const int *typeCodes, void **arrays, int numArrays) {
  funcRangeCompareAndSwap(0, 0, numElements, arrays, numArrays, typeCodes);
  for (int k = 1; k < keyCount; k++) {
    int j = 0;
    while (j < numElements - 1) {
      // With first keys 5, 5, 5, 7 and j = 0, m is 2: rows 0 to 2 are sorted by key k, j becomes 3
      // and the loop ends.
      int m = compareIndexRangeAcrossArrays(k, j, numElements - 1, arrays, typeCodes);
      if (m == 0) {
        j++;
      } else {
        funcRangeCompareAndSwap(k, j, j + m + 1, arrays, numArrays, typeCodes);
        j += m + 1;
      }
    }
    printf("\nk: %d\n", k);
    funcPrintArrays(numElements, numArrays, typeCodes, arrays);
  }
}

}  // namespace

namespace quilltest {

int funcReferenceSortKeys(int numElements, int keyCount, const char *const typeNames[], int numArrays, ...) {
  // The minimum of 1 avoids an array of length zero when there are no arrays.
  int typeCodes[numArrays > 0 ? numArrays : 1];
  void *arrays[numArrays > 0 ? numArrays : 1];
  for (int i = 0; i < numArrays; i++) {
    typeCodes[i] = -1;
    for (int t = 0; t < TYPE_COUNT; t++)
      if (strcmp(typeNames[i], kTypeNames[t]) == 0) {
        typeCodes[i] = t;
        break;
      }
    if (typeCodes[i] < 0) {
      puts("\nError: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . ");
      exit(1);
    }
  }
  va_list args;
  va_start(args, numArrays);
  for (int i = 0; i < numArrays; i++) arrays[i] = va_arg(args, void *);
  va_end(args);
  printf("\nas read:");
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
  funcBubbleSort(numElements, keyCount, typeCodes, arrays, numArrays);
  printf("\nsorted:");
  funcPrintArrays(numElements, numArrays, typeCodes, arrays);
  return 0;
}

}  // namespace quilltest
