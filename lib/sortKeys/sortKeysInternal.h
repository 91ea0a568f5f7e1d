/* SPDX-License-Identifier: MIT */
/* Internals of the multi-array key sort, shared by its source files, by the
   programs that compile the sort in and by the tests. */
#ifndef QUILL_SORT_KEYS_INTERNAL_H
#define QUILL_SORT_KEYS_INTERNAL_H

#include <stdint.h>

/* Type codes: positions of the type names in the type table. */
enum { SORT_TYPE_CHAR = 0, SORT_TYPE_INT = 1, SORT_TYPE_DOUBLE = 2, SORT_TYPE_STRING = 3, SORT_TYPE_COUNT = 4 };

/* Working memory of a sort, for numElements positions each: a permutation,
   room for the elements of one array (or for radix-sort pairs), and room for
   radix-sort pairs. All NULL: the sort works in place. */
struct SortWorkspace {
  int *order;
  unsigned char *scratch;
  uint64_t *pairs;
};

/* Code of typeName in the type table (exact, case-sensitive match), or -1. */
int funcSortTypeCode(const char *typeName);

/* Bytes per element of a type code; 0 for a code outside the table. */
int funcSortElementSize(int typeCode);

/* Writes the message of guard errorNumber (101, 102, 103) for a type code
   outside the table and ends the process with status 1. */
[[noreturn]] void funcExitUnknownTypeCode(int errorNumber);

/* Number of adjacent pairs (p, p + 1) from start on, p < end, whose
   elements in array a are equal (same byte, same value, numerically equal
   doubles, strcmp 0), up to the first pair that is not. */
int funcEqualPairs(int a, int start, int end, void *const *arrays, const int *typeCodes);

/* Takes the working memory for numElements positions. Returns 0 and leaves
   workStructRec empty when it cannot be had. */
int funcAllocSortWorkspace(SortWorkspace *workStructRec, int numElements);
void funcFreeSortWorkspace(SortWorkspace *workStructRec);

/* Sorts positions first to end - 1 by array key, stable, moving every array
   with it. In a "double" key each NaN stays where it is and the pieces
   between NaNs are sorted separately. Without working memory it falls back
   to an in-place bubble sort. */
void funcSortRange(int key, int first, int end, void *const *arrays, int numArrays, const int *typeCodes,
                   const SortWorkspace *workStructRec);

/* Sorts all positions by keys 0 and 1 at once, stable, as the first pass
   and the pass of key 1 would: two "char" or "int" keys whose pairs span
   few values, counted into place. Returns 0, having changed nothing, where
   that does not apply (then the passes run one by one). */
int funcSortByFirstTwoKeys(int numElements, void *const *arrays, int numArrays, const int *typeCodes,
                           const SortWorkspace *workStructRec);

/* Writes the trace table of the arrays: one line per position. */
void funcPrintArrays(int numElements, int numArrays, const int *typeCodes, void *const *arrays);

/* The sort after the type names are validated: the "as read" table, the
   passes with one table per later key, and the "sorted" table. */
void funcSortArrays(int numElements, int keyCount, void *const *arrays, int numArrays, const int *typeCodes,
                    const SortWorkspace *workStructRec);

#endif
