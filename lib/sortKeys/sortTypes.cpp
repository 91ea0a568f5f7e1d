/* SPDX-License-Identifier: MIT */
// The type table of the key sort and the equality test of its groups.
#include "sortKeysInternal.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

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

char funcCompare(int a, int p, void *const *arrays, const int *typeCodes) {
  bool equal = false;
  switch (typeCodes[a]) {
    case SORT_TYPE_CHAR:
      equal = static_cast<const char *>(arrays[a])[p] == static_cast<const char *>(arrays[a])[p + 1];
      break;
    case SORT_TYPE_INT:
      equal = static_cast<const int *>(arrays[a])[p] == static_cast<const int *>(arrays[a])[p + 1];
      break;
    case SORT_TYPE_DOUBLE:
      equal = static_cast<const double *>(arrays[a])[p] == static_cast<const double *>(arrays[a])[p + 1];
      break;
    case SORT_TYPE_STRING: {
      const char *const *strings = static_cast<const char *const *>(arrays[a]);
      equal = strcmp(strings[p], strings[p + 1]) == 0;
      break;
    }
    default: funcExitUnknownTypeCode(101);
  }
  return equal ? '1' : '0';
}
