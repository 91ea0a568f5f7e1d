/* SPDX-License-Identifier: MIT */
// The type table of the key sort and the equality test of its groups.
#include "sortKeysInternal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Turns a type name into a code, and a code into an element size or a count of equal neighbours. A
// code is an index into this table, so the order here must match the SORT_TYPE constants. A code
// without a case gets size 0, but ends the process in the count.
const char *const g_sortTypeNames[SORT_TYPE_COUNT] = {"char", "int", "double", "string"};

}  // namespace

int funcSortTypeCode(const char *typeName) {
  for (int t = 0; t < SORT_TYPE_COUNT; t++)
    if (strcmp(typeName, g_sortTypeNames[t]) == 0) return t;
  return -1;
}

int funcSortElementSize(int typeCode) {
  switch (typeCode) {
    case SORT_TYPE_CHAR: return sizeof(char);
    case SORT_TYPE_INT: return sizeof(int);
    case SORT_TYPE_DOUBLE: return sizeof(double);
    case SORT_TYPE_STRING: return sizeof(char *);
  }
  return 0;
}

void funcExitUnknownTypeCode(int errorNumber) {
  printf("\nError %d: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . \n", errorNumber);
  exit(1);
}

namespace {

// The equality test of the type table.
template <typename T> bool funcElementsEqual(T x, T y) { return x == y; }
// Chosen over the template for strings, so they compare by content and not by address.
bool funcElementsEqual(const char *x, const char *y) { return strcmp(x, y) == 0; }

// Both ends are inclusive: 7, 7, 7, 9 at 2 to 5 gives 2. A range of one element gives 0 and reads
// nothing.
template <typename T> int funcCountEqualPairs(const void *array, int start, int end) {
  const T *elements = static_cast<const T *>(array);
  int p = start;
  while (p < end && funcElementsEqual(elements[p], elements[p + 1])) p++;
  return p - start;
}

}  // namespace

int funcEqualPairs(int a, int start, int end, void *const *arrays, const int *typeCodes) {
  switch (typeCodes[a]) {
    case SORT_TYPE_CHAR: return funcCountEqualPairs<char>(arrays[a], start, end);
    case SORT_TYPE_INT: return funcCountEqualPairs<int>(arrays[a], start, end);
    case SORT_TYPE_DOUBLE: return funcCountEqualPairs<double>(arrays[a], start, end);
    case SORT_TYPE_STRING: return funcCountEqualPairs<const char *>(arrays[a], start, end);
  }
  funcExitUnknownTypeCode(101);
}
