/* SPDX-License-Identifier: MIT */
// Sorting one range of positions by one key array: a stable sort through a
// permutation (a counting or radix sort for "char" and "int" keys, a merge
// sort for the others), binary insertion of a few elements behind a piece
// already in order (an index sorted once and appended to since), or the
// in-place bubble sort when there is no working memory. And all positions by
// the first two keys at once, where both can be counted together.
#include "sortKeysInternal.h"

#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <type_traits>

namespace {

// The order of the swap test: element x goes after y when y < x.
template <typename T> bool funcKeyLess(T x, T y) { return x < y; }
bool funcKeyLess(const char *x, const char *y) { return strcmp(x, y) < 0; }

enum {
  RADIX_MIN_LENGTH = 64,  // shorter pieces sort faster by comparisons
  RADIX_BUCKETS = 256,
  INSERTION_TAIL_MAX = 8,  // at most this many behind an ordered start are inserted one by one
  COUNTING_SPAN_MAX = 1 << 16
};

// Unsigned images of the keys in the same order.
uint32_t funcOrderImage(signed char key) { return (uint32_t)(uint8_t)key ^ 0x80u; }
uint32_t funcOrderImage(int key) { return (uint32_t)key ^ 0x80000000u; }

// Stable order of a piece by the images of its keys: an LSD radix sort of
// (image, position) pairs, one pass for each byte of the images that varies.
template <typename T> void funcRadixOrder(const T *piece, int length, const SortWorkspace *workStructRec) {
  const int imageBytes = sizeof(T);
  uint64_t *from = reinterpret_cast<uint64_t *>(workStructRec->scratch);
  uint64_t *to = workStructRec->pairs;
  size_t counts[sizeof(T)][RADIX_BUCKETS] = {};
  for (int i = 0; i < length; i++) {
    uint32_t image = funcOrderImage(piece[i]);
    from[i] = (uint64_t)image << 32 | (uint32_t)i;
    for (int b = 0; b < imageBytes; b++) counts[b][(image >> (8 * b)) & 0xff]++;
  }
  for (int b = 0; b < imageBytes; b++) {
    const int shift = 32 + 8 * b;
    if (counts[b][(from[0] >> shift) & 0xff] == (size_t)length) continue;  // the same byte everywhere
    size_t next = 0;
    for (size_t &count : counts[b]) {
      size_t start = next;
      next += count;
      count = start;
    }
    for (int i = 0; i < length; i++) to[counts[b][(from[i] >> shift) & 0xff]++] = from[i];
    std::swap(from, to);
  }
  for (int i = 0; i < length; i++) workStructRec->order[i] = (int)(uint32_t)from[i];
}

// Stable ranks of length positions whose keys keyOf(i) lie in 0.. span - 1:
// each key counted, then each position ranked behind the keys below it and
// the equal ones before it. The counts take the room of the radix-sort
// pairs, which holds 2 * length.
template <typename KeyOf>
void funcCountingRanks(KeyOf keyOf, int length, uint32_t span, const SortWorkspace *workStructRec) {
  uint32_t *counts = reinterpret_cast<uint32_t *>(workStructRec->pairs);
  memset(counts, 0, span * sizeof(uint32_t));
  for (int i = 0; i < length; i++) counts[keyOf(i)]++;
  uint32_t next = 0;
  for (uint32_t key = 0; key < span; key++) {
    const uint32_t start = next;
    next += counts[key];
    counts[key] = start;
  }
  int *ranks = workStructRec->order;
  for (int i = 0; i < length; i++) ranks[i] = (int)counts[keyOf(i)]++;
}

// Moves positions first.. first + length - 1 of an array of elementSize-byte
// elements into their new order through the scratch space: by rank, element
// i goes to position moves[i]; else position i takes element moves[i].
template <size_t elementSize, bool byRank>
void funcPermuteArray(unsigned char *array, int first, int length, const int *moves, unsigned char *scratch) {
  unsigned char *base = array + (size_t)first * elementSize;
  for (int i = 0; i < length; i++) {
    if constexpr (byRank)
      memcpy(scratch + (size_t)moves[i] * elementSize, base + (size_t)i * elementSize, elementSize);
    else
      memcpy(scratch + (size_t)i * elementSize, base + (size_t)moves[i] * elementSize, elementSize);
  }
  memcpy(base, scratch, (size_t)length * elementSize);
}

template <bool byRank> void funcPermuteAllArrays(int first, int length, const int *moves, void *const *arrays,
                                                 int numArrays, const int *typeCodes, unsigned char *scratch) {
  for (int a = 0; a < numArrays; a++) {
    unsigned char *array = static_cast<unsigned char *>(arrays[a]);
    switch (funcSortElementSize(typeCodes[a])) {
      case 1: funcPermuteArray<1, byRank>(array, first, length, moves, scratch); break;
      case 4: funcPermuteArray<4, byRank>(array, first, length, moves, scratch); break;
      case 8: funcPermuteArray<8, byRank>(array, first, length, moves, scratch); break;
    }
  }
}

// The smallest and the largest image of the keys of a piece.
template <typename T> void funcImageRange(const T *piece, int length, uint32_t *low, uint32_t *high) {
  uint32_t least = UINT32_MAX, most = 0;
  for (int i = 0; i < length; i++) {
    const uint32_t image = funcOrderImage(piece[i]);
    least = image < least ? image : least;
    most = image > most ? image : most;
  }
  *low = least;
  *high = most;
}

// Whether keys of span values are counted into place: fewer values than
// there are keys, and few enough for the counts to stay in the cache.
bool funcCountable(uint64_t span, int length) { return span <= COUNTING_SPAN_MAX && span <= (uint64_t)length; }

// Sorts positions first.. first + length - 1 by integer keys: counted into
// place where they span few values, else by the radix sort.
template <typename T> void funcSortIntegerPiece(const T *piece, int first, int length, void *const *arrays,
                                                int numArrays, const int *typeCodes,
                                                const SortWorkspace *workStructRec) {
  uint32_t low, high;
  funcImageRange(piece, length, &low, &high);
  if (funcCountable((uint64_t)(high - low) + 1, length)) {
    funcCountingRanks([piece, low](int i) { return funcOrderImage(piece[i]) - low; }, length, high - low + 1,
                      workStructRec);
    funcPermuteAllArrays<true>(first, length, workStructRec->order, arrays, numArrays, typeCodes,
                               workStructRec->scratch);
  } else {
    funcRadixOrder(piece, length, workStructRec);
    funcPermuteAllArrays<false>(first, length, workStructRec->order, arrays, numArrays, typeCodes,
                                workStructRec->scratch);
  }
}

// Stable ranks of the positions by two integer keys at once, first then
// second; 0 when their pairs span too many values to be counted.
template <typename A, typename B>
int funcTwoKeyRanks(const A *first, const B *second, int length, const SortWorkspace *workStructRec) {
  uint32_t lowA, highA, lowB, highB;
  funcImageRange(first, length, &lowA, &highA);
  funcImageRange(second, length, &lowB, &highB);
  const uint64_t spanA = (uint64_t)(highA - lowA) + 1, spanB = (uint64_t)(highB - lowB) + 1;
  if (!funcCountable(spanA, length) || !funcCountable(spanB, length)) return 0;
  const uint64_t span = spanA * spanB;  // at most COUNTING_SPAN_MAX squared
  if (!funcCountable(span, length)) return 0;
  funcCountingRanks(
      [=](int i) { return (funcOrderImage(first[i]) - lowA) * (uint32_t)spanB + (funcOrderImage(second[i]) - lowB); },
      length, (uint32_t)span, workStructRec);
  return 1;
}

// Moves the element at position from of every array to position to (to <
// from), the elements between moving one place up.
void funcMoveBackAllArrays(int to, int from, void *const *arrays, int numArrays, const int *typeCodes) {
  for (int a = 0; a < numArrays; a++) {
    size_t size = (size_t)funcSortElementSize(typeCodes[a]);
    unsigned char *array = static_cast<unsigned char *>(arrays[a]);
    unsigned char held[sizeof(double)];
    memcpy(held, array + (size_t)from * size, size);
    memmove(array + ((size_t)to + 1) * size, array + (size_t)to * size, (size_t)(from - to) * size);
    memcpy(array + (size_t)to * size, held, size);
  }
}

// Positions ordered.. length - 1 of a piece whose first ordered positions are
// in order: each goes behind the keys not greater than it, found by binary
// search, and every array moves with it.
template <typename T> void funcInsertTail(const T *piece, int first, int ordered, int length, void *const *arrays,
                                          int numArrays, const int *typeCodes) {
  for (int p = ordered; p < length; p++) {
    const T key = piece[p];
    int to = (int)(std::upper_bound(piece, piece + p, key, [](T x, T y) { return funcKeyLess(x, y); }) - piece);
    if (to < p) funcMoveBackAllArrays(first + to, first + p, arrays, numArrays, typeCodes);
  }
}

// Sorts positions first.. first + length - 1 by keys, a piece that holds no NaN.
template <typename T> void funcSortPiece(const T *keys, int first, int length, void *const *arrays, int numArrays,
                                         const int *typeCodes, const SortWorkspace *workStructRec) {
  const T *piece = keys + first;
  int i = 1;
  while (i < length && !funcKeyLess(piece[i], piece[i - 1])) i++;
  if (i >= length) return;  // already in order
  if (length - i <= INSERTION_TAIL_MAX) {
    funcInsertTail(piece, first, i, length, arrays, numArrays, typeCodes);
    return;
  }
  int *order = workStructRec->order;
  if constexpr (std::is_integral_v<T>) {
    if (length >= RADIX_MIN_LENGTH) {
      funcSortIntegerPiece(piece, first, length, arrays, numArrays, typeCodes, workStructRec);
      return;
    }
  }
  for (int p = 0; p < length; p++) order[p] = p;
  std::stable_sort(order, order + length, [piece](int x, int y) { return funcKeyLess(piece[x], piece[y]); });
  funcPermuteAllArrays<false>(first, length, order, arrays, numArrays, typeCodes, workStructRec->scratch);
}

// No exchange ever crosses a NaN: the pieces between them sort on their own.
void funcSortDoublePieces(const double *keys, int first, int end, void *const *arrays, int numArrays,
                          const int *typeCodes, const SortWorkspace *workStructRec) {
  int pieceStart = first;
  for (int p = first; p <= end; p++) {
    if (p < end && !isnan(keys[p])) continue;
    funcSortPiece(keys, pieceStart, p - pieceStart, arrays, numArrays, typeCodes, workStructRec);
    pieceStart = p + 1;
  }
}

// The swap test: element p of array a is greater than element p + 1.
bool funcGreaterThanNext(int a, int p, void *const *arrays, const int *typeCodes) {
  switch (typeCodes[a]) {
    case SORT_TYPE_CHAR: {
      const signed char *chars = static_cast<const signed char *>(arrays[a]);
      return chars[p] > chars[p + 1];
    }
    case SORT_TYPE_INT: return static_cast<const int *>(arrays[a])[p] > static_cast<const int *>(arrays[a])[p + 1];
    case SORT_TYPE_DOUBLE:
      return static_cast<const double *>(arrays[a])[p] > static_cast<const double *>(arrays[a])[p + 1];
    case SORT_TYPE_STRING: {
      const char *const *strings = static_cast<const char *const *>(arrays[a]);
      return strcmp(strings[p], strings[p + 1]) > 0;
    }
  }
  funcExitUnknownTypeCode(102);
}

void funcSwapAcrossAllArrays(char *swappedFlag, int p, void *const *arrays, int numArrays, const int *typeCodes) {
  *swappedFlag = '1';
  for (int a = 0; a < numArrays; a++) {
    size_t size = (size_t)funcSortElementSize(typeCodes[a]);
    unsigned char *element = static_cast<unsigned char *>(arrays[a]) + (size_t)p * size;
    unsigned char held[sizeof(double)];
    memcpy(held, element, size);
    memcpy(element, element + size, size);
    memcpy(element + size, held, size);
  }
}

// The in-place method: bubble sort with full passes until one pass exchanges nothing.
void funcRangeCompareAndSwap(int key, int first, int end, void *const *arrays, int numArrays, const int *typeCodes) {
  char swappedFlag = '1';
  while (swappedFlag == '1') {
    swappedFlag = '0';
    for (int i = first; i <= end - 2; i++)
      if (funcGreaterThanNext(key, i, arrays, typeCodes))
        funcSwapAcrossAllArrays(&swappedFlag, i, arrays, numArrays, typeCodes);
  }
}

}  // namespace

void funcSortRange(int key, int first, int end, void *const *arrays, int numArrays, const int *typeCodes,
                   const SortWorkspace *workStructRec) {
  if (workStructRec == NULL || workStructRec->order == NULL) {
    funcRangeCompareAndSwap(key, first, end, arrays, numArrays, typeCodes);
    return;
  }
  int length = end - first;
  switch (typeCodes[key]) {
    case SORT_TYPE_CHAR:
      funcSortPiece(static_cast<const signed char *>(arrays[key]), first, length, arrays, numArrays, typeCodes,
                    workStructRec);
      return;
    case SORT_TYPE_INT:
      funcSortPiece(static_cast<const int *>(arrays[key]), first, length, arrays, numArrays, typeCodes, workStructRec);
      return;
    case SORT_TYPE_DOUBLE:
      funcSortDoublePieces(static_cast<const double *>(arrays[key]), first, end, arrays, numArrays, typeCodes,
                           workStructRec);
      return;
    case SORT_TYPE_STRING:
      funcSortPiece(static_cast<const char *const *>(arrays[key]), first, length, arrays, numArrays, typeCodes,
                    workStructRec);
      return;
  }
  funcExitUnknownTypeCode(102);
}

int funcSortByFirstTwoKeys(int numElements, void *const *arrays, int numArrays, const int *typeCodes,
                           const SortWorkspace *workStructRec) {
  if (workStructRec == NULL || workStructRec->order == NULL || numElements < RADIX_MIN_LENGTH) return 0;
  const int first = typeCodes[0], second = typeCodes[1];
  if ((first != SORT_TYPE_CHAR && first != SORT_TYPE_INT) || (second != SORT_TYPE_CHAR && second != SORT_TYPE_INT))
    return 0;
  const signed char *charsA = static_cast<const signed char *>(arrays[0]);
  const signed char *charsB = static_cast<const signed char *>(arrays[1]);
  const int *intsA = static_cast<const int *>(arrays[0]);
  const int *intsB = static_cast<const int *>(arrays[1]);
  const int counted = first == SORT_TYPE_CHAR
                          ? (second == SORT_TYPE_CHAR ? funcTwoKeyRanks(charsA, charsB, numElements, workStructRec)
                                                      : funcTwoKeyRanks(charsA, intsB, numElements, workStructRec))
                          : (second == SORT_TYPE_CHAR ? funcTwoKeyRanks(intsA, charsB, numElements, workStructRec)
                                                      : funcTwoKeyRanks(intsA, intsB, numElements, workStructRec));
  if (counted)
    funcPermuteAllArrays<true>(0, numElements, workStructRec->order, arrays, numArrays, typeCodes,
                               workStructRec->scratch);
  return counted;
}

int funcAllocSortWorkspace(SortWorkspace *workStructRec, int numElements) {
  size_t count = numElements > 0 ? (size_t)numElements : 1;
  workStructRec->order = static_cast<int *>(malloc(count * sizeof(int)));
  workStructRec->scratch = static_cast<unsigned char *>(malloc(count * sizeof(uint64_t)));
  workStructRec->pairs = static_cast<uint64_t *>(malloc(count * sizeof(uint64_t)));
  if (workStructRec->order != NULL && workStructRec->scratch != NULL && workStructRec->pairs != NULL) return 1;
  funcFreeSortWorkspace(workStructRec);
  return 0;
}

void funcFreeSortWorkspace(SortWorkspace *workStructRec) {
  free(workStructRec->order);
  free(workStructRec->scratch);
  free(workStructRec->pairs);
  workStructRec->order = NULL;
  workStructRec->scratch = NULL;
  workStructRec->pairs = NULL;
}
