// SPDX-License-Identifier: MIT
// funcSortKeys on arbitrary parallel arrays of all four types against the
// plain bubble sort of the tests: the same final arrays and the same trace,
// byte for byte.
//
// Input: byte 0 the element count (0 to 127; from 64 on, char and int keys
// are counted into place), byte 1 the key count, byte 2 the number of arrays
// (1 to 6), then one type byte per array, then the elements array by array.
// Values come from small pools, so ties, NaNs, signed zeros, high chars and
// shared string prefixes are common.
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "quill.h"
#include "referenceSortKeys.h"
#include "sortKeysCall.h"

using quilltest::funcCallSortKeys;
using quilltest::funcReferenceSortKeys;
using quilltest::SortKeysFunction;

namespace {

enum { MAX_ELEMENTS = 128, MAX_ARRAYS = 6 };

const char *const kTypeNames[] = {"char", "int", "double", "string"};
const int kInts[] = {INT_MIN, -1, 0, 1, 2, 3, 100, INT_MAX};
const double kDoubles[] = {NAN, -NAN, -0.0, 0.0, 1.0, -1.0, 2.5, 1e300, INFINITY, -INFINITY, 22.55, 0.005};
const char *const kStrings[] = {"", "a", "ab", "abc", "abd", "b", "\x80", "\xe9t\xe9"};

struct ByteReader {
  const uint8_t *data;
  size_t size;
  size_t at = 0;
  uint8_t next() { return at < size ? data[at++] : 0; }
};

// One set of arrays built from the input; two copies sort independently.
struct ArraySet {
  std::vector<int> types;
  std::vector<std::vector<char>> chars;
  std::vector<std::vector<int>> ints;
  std::vector<std::vector<double>> doubles;
  std::vector<std::vector<const char *>> strings;

  std::vector<void *> pointers() {
    std::vector<void *> result;
    for (size_t a = 0; a < types.size(); a++) {
      switch (types[a]) {
        case 0: result.push_back(chars[a].data()); break;
        case 1: result.push_back(ints[a].data()); break;
        case 2: result.push_back(doubles[a].data()); break;
        default: result.push_back(strings[a].data()); break;
      }
    }
    return result;
  }
};

ArraySet funcReadArrays(ByteReader &in, int numElements, int numArrays) {
  ArraySet set;
  for (int a = 0; a < numArrays; a++) set.types.push_back(in.next() % 4);
  size_t room = static_cast<size_t>(numElements) + 1;  // data() is never null
  set.chars.assign(static_cast<size_t>(numArrays), std::vector<char>(room));
  set.ints.assign(static_cast<size_t>(numArrays), std::vector<int>(room));
  set.doubles.assign(static_cast<size_t>(numArrays), std::vector<double>(room));
  set.strings.assign(static_cast<size_t>(numArrays), std::vector<const char *>(room, ""));
  for (size_t a = 0; a < set.types.size(); a++) {
    for (size_t i = 0; i < static_cast<size_t>(numElements); i++) {
      uint8_t b = in.next();
      switch (set.types[a]) {
        case 0: set.chars[a][i] = static_cast<char>(b); break;
        case 1: set.ints[a][i] = b < 0xF8 ? static_cast<int8_t>(b) / 16 : kInts[b & 7]; break;
        case 2: set.doubles[a][i] = kDoubles[b % (sizeof kDoubles / sizeof kDoubles[0])]; break;
        default: set.strings[a][i] = kStrings[b % (sizeof kStrings / sizeof kStrings[0])]; break;
      }
    }
  }
  return set;
}

// Runs one sort with its trace caught in memory.
std::string funcTracedSort(SortKeysFunction sort, int numElements, int keyCount, ArraySet &set) {
  std::vector<const char *> names;
  for (int t : set.types) names.push_back(kTypeNames[t]);
  char *trace = NULL;
  size_t traceSize = 0;
  FILE *memory = open_memstream(&trace, &traceSize);
  if (memory == NULL) abort();
  FILE *saved = stdout;
  stdout = memory;
  funcCallSortKeys(sort, numElements, keyCount, names, set.pointers());
  stdout = saved;
  fclose(memory);
  std::string text(trace, traceSize);
  free(trace);
  return text;
}

// Equal as stored: a NaN equals a NaN of the same bits, -0.0 differs from 0.0.
bool funcSameArrays(const ArraySet &x, const ArraySet &y, int numElements) {
  size_t n = static_cast<size_t>(numElements);
  for (size_t a = 0; a < x.types.size(); a++) {
    if (memcmp(x.chars[a].data(), y.chars[a].data(), n) != 0) return false;
    if (memcmp(x.ints[a].data(), y.ints[a].data(), n * sizeof(int)) != 0) return false;
    if (memcmp(x.doubles[a].data(), y.doubles[a].data(), n * sizeof(double)) != 0) return false;
    if (memcmp(x.strings[a].data(), y.strings[a].data(), n * sizeof(char *)) != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ByteReader in{data, size};
  int numElements = in.next() % MAX_ELEMENTS;
  int keyByte = in.next();
  int numArrays = 1 + in.next() % MAX_ARRAYS;
  int keyCount = keyByte % (numArrays + 1);
  ArraySet sorted = funcReadArrays(in, numElements, numArrays);
  ArraySet reference = sorted;
  std::string trace = funcTracedSort(funcSortKeys, numElements, keyCount, sorted);
  std::string referenceTrace = funcTracedSort(funcReferenceSortKeys, numElements, keyCount, reference);
  if (trace != referenceTrace) __builtin_trap();
  if (!funcSameArrays(sorted, reference, numElements)) __builtin_trap();
  return 0;
}
