// SPDX-License-Identifier: MIT
// The key sort against the plain bubble sort: same final arrays and same
// trace, byte for byte, on random arrays full of ties, NaNs, signed zeros,
// high chars and strings with shared prefixes.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "quill.h"
#include "referenceSortKeys.h"
#include "sortKeysCall.h"

using quilltest::funcCallSortKeys;
using quilltest::funcReferenceSortKeys;
#include "sortKeysInternal.h"
#include "stdoutCapture.h"

namespace {

// Each test makes a set of parallel arrays from a seed, copies it, sorts one copy with the bubble
// sort and the other with the library's code, and compares what the two printed and the arrays
// they left. The sorts work in place, so the copy has to be taken before either runs. The seed
// alone decides a case under one standard library, so the seed in a failure message brings the
// case back. These names are indexed by the SORT_TYPE_ constants and must stand in the order of
// their values.
const char *const kTypeNames[] = {"char", "int", "double", "string"};

const std::vector<char> kChars = {'a', 'b', 'c', 'A', '0', '\x7f', '\x80', '\xe9', '\xff', '\0', ' '};
// INT_MIN and INT_MAX stand together here so that a comparison by subtraction would overflow and
// show as a wrong order.
const std::vector<int> kInts = {INT_MIN, -99999, -7,    -1,      0,         1,          2,      3,
                                42,      9999,   10000, 1000000, 123456789, 1000000000, INT_MAX};
// NaN is neither less than, greater than nor equal to anything, and -0.0 equals 0.0 with other
// bits, so the outcome depends on exactly which comparisons a sort makes.
const std::vector<double> kDoubles = {NAN, -NAN,  -0.0,    0.0,   1.0,    -1.0,     0.005,
                                      2.5, 22.55, 31000.0, 1e300, -1e300, INFINITY, -INFINITY};
const std::vector<const char *> kStrings = {"",          "a",    "ab", "abc", "abd", "abcd", "b", "ba", "Helen Vasquez",
                                            "\xe9t\xe9", "\x80", "zz"};

// Array a has its type in types[a] and its values in the one vector of that type; the other three
// vectors at index a stay empty. Key arrays come first, then the carried ones. A copy has elements
// of its own, but its strings still point to the same literals.
struct SortCase {
  int numElements = 0;
  int keyCount = 0;
  std::vector<int> types;
  std::vector<std::vector<char>> chars;
  std::vector<std::vector<int>> ints;
  std::vector<std::vector<double>> doubles;
  std::vector<std::vector<const char *>> strings;

  // The pointers lead into this object's vectors, so a sort through them changes the case itself,
  // and they hold only while no vector is resized.
  std::vector<void *> arrays() {
    std::vector<void *> pointers;
    for (size_t a = 0; a < types.size(); a++) {
      switch (types[a]) {
        case SORT_TYPE_CHAR: pointers.push_back(chars[a].data()); break;
        case SORT_TYPE_INT: pointers.push_back(ints[a].data()); break;
        case SORT_TYPE_DOUBLE: pointers.push_back(doubles[a].data()); break;
        default: pointers.push_back(strings[a].data()); break;
      }
    }
    return pointers;
  }
  std::vector<const char *> typeNames() const {
    std::vector<const char *> names;
    for (int t : types) names.push_back(kTypeNames[t]);
    return names;
  }
};

// Values drawn from a few entries of a pool, so that ties are common.
template <typename T> std::vector<T> funcDrawValues(std::mt19937 &random, const std::vector<T> &pool, int count) {
  std::vector<T> choice(pool);
  std::shuffle(choice.begin(), choice.end(), random);
  // Only the first distinct entries of the shuffled pool are drawn: 1 makes all values equal, the
  // pool's size allows every entry.
  size_t distinct = std::uniform_int_distribution<size_t>(1, pool.size())(random);
  std::vector<T> values(static_cast<size_t>(count) + 1);  // one spare: data() is never null
  for (int i = 0; i < count; i++) values[static_cast<size_t>(i)] = choice[random() % distinct];
  return values;
}

SortCase funcRandomCase(unsigned seed) {
  std::mt19937 random(seed);
  SortCase sortCase;
  int sizeClass = static_cast<int>(random() % 10);
  // Four cases in ten have 0 to 8 elements, four have 0 to 59 and two have 0 to 300, so empty and
  // single-element arrays come up often.
  sortCase.numElements = static_cast<int>(sizeClass < 4   ? random() % 9
                                          : sizeClass < 8 ? random() % 60
                                                          : random() % 301);
  int keys = 1 + static_cast<int>(random() % 4);
  int carried = static_cast<int>(random() % 3);
  // About one case in eight asks for no keys at all, though its arrays are still passed.
  sortCase.keyCount = random() % 8 == 0 ? 0 : keys;
  int numArrays = keys + carried;
  sortCase.chars.resize(static_cast<size_t>(numArrays));
  sortCase.ints.resize(static_cast<size_t>(numArrays));
  sortCase.doubles.resize(static_cast<size_t>(numArrays));
  sortCase.strings.resize(static_cast<size_t>(numArrays));
  for (size_t a = 0; a < static_cast<size_t>(numArrays); a++) {
    int type = static_cast<int>(random() % SORT_TYPE_COUNT);
    sortCase.types.push_back(type);
    int n = sortCase.numElements;
    if (type == SORT_TYPE_CHAR) sortCase.chars[a] = funcDrawValues(random, kChars, n);
    if (type == SORT_TYPE_INT) sortCase.ints[a] = funcDrawValues(random, kInts, n);
    if (type == SORT_TYPE_DOUBLE) sortCase.doubles[a] = funcDrawValues(random, kDoubles, n);
    if (type == SORT_TYPE_STRING) sortCase.strings[a] = funcDrawValues(random, kStrings, n);
  }
  return sortCase;
}

// Same elements in every array: doubles bit for bit, strings by pointer.
void expectSameArrays(const SortCase &expected, const SortCase &actual, unsigned seed) {
  // No switch on the type is needed: vectors that the type leaves unused are empty on both sides
  // and compare equal. The spare element is compared too.
  for (size_t a = 0; a < expected.types.size(); a++) {
    EXPECT_EQ(expected.chars[a], actual.chars[a]) << "seed " << seed << " array " << a;
    EXPECT_EQ(expected.ints[a], actual.ints[a]) << "seed " << seed << " array " << a;
    EXPECT_EQ(expected.strings[a], actual.strings[a]) << "seed " << seed << " array " << a;
    const std::vector<double> &want = expected.doubles[a], &got = actual.doubles[a];
    ASSERT_EQ(want.size(), got.size());
    // With == a NaN would differ from itself and -0.0 would pass for 0.0, so the bytes are
    // compared. The check for empty keeps null pointers out of memcmp.
    EXPECT_TRUE(want.empty() || memcmp(want.data(), got.data(), want.size() * sizeof(double)) == 0)
        << "seed " << seed << " array " << a;
  }
}

std::string funcReferenceRun(SortCase &sortCase) {
  return quilltest::captureStdout([&] {
    funcCallSortKeys(funcReferenceSortKeys, sortCase.numElements, sortCase.keyCount, sortCase.typeNames(),
                     sortCase.arrays());
  });
}

std::string funcLibraryRun(SortCase &sortCase) {
  return quilltest::captureStdout([&] {
    funcCallSortKeys(funcSortKeys, sortCase.numElements, sortCase.keyCount, sortCase.typeNames(), sortCase.arrays());
  });
}

TEST(SortKeysDifferential, LibrarySortMatchesBubbleSortInOrderAndTrace) {
  for (unsigned seed = 1; seed <= 2500; seed++) {
    SortCase expected = funcRandomCase(seed);
    SortCase actual = expected;
    std::string expectedTrace = funcReferenceRun(expected);
    std::string actualTrace = funcLibraryRun(actual);
    ASSERT_EQ(expectedTrace, actualTrace) << "seed " << seed;
    expectSameArrays(expected, actual, seed);
    // Failures inside expectSameArrays end that function at most, not the test, so the loop stops
    // here at the first seed that differs.
    if (HasFailure()) return;
  }
}

TEST(SortKeysDifferential, InPlaceFallbackWithoutWorkingMemoryMatchesBubbleSort) {
  for (unsigned seed = 5001; seed <= 5800; seed++) {
    SortCase expected = funcRandomCase(seed);
    SortCase actual = expected;
    std::string expectedTrace = funcReferenceRun(expected);
    std::string actualTrace = quilltest::captureStdout([&] {
      std::vector<void *> arrays = actual.arrays();
      // Calls the inner sort directly, with type numbers instead of names and a null last argument
      // for the working memory. Its trace must still equal the one of a full call to the bubble
      // sort.
      funcSortArrays(actual.numElements, actual.keyCount, arrays.data(), static_cast<int>(arrays.size()),
                     actual.types.data(), nullptr);
    });
    ASSERT_EQ(expectedTrace, actualTrace) << "seed " << seed;
    expectSameArrays(expected, actual, seed);
    if (HasFailure()) return;
  }
}

// Overwrites values from position at on with the first ones of tail.
template <typename T> void funcReplaceTail(std::vector<T> &values, size_t at, const std::vector<T> &tail) {
  // The last element of tail is the spare of funcDrawValues and is left out. With 20 elements and
  // 3 appended, tail holds 4 values, of which 3 go to positions 17 to 19, and the spare at 20
  // stays.
  std::copy(tail.begin(), tail.end() - 1, values.begin() + static_cast<std::ptrdiff_t>(at));
}

// An index sorted once and appended to since: the arrays in order, then 0 to
// 10 new elements behind them (on both sides of the count that the sort
// inserts one by one), as a program that keeps its keys sorted sorts them.
TEST(SortKeysDifferential, OrderedArraysWithAFewAppendedMatchBubbleSort) {
  for (unsigned seed = 9001; seed <= 10500; seed++) {
    SortCase ordered = funcRandomCase(seed);
    // Run only to put the arrays in order; its trace is dropped.
    funcReferenceRun(ordered);
    std::mt19937 random(seed);
    // Seed 9001 gives 3, since 9001 is 11 * 818 + 3; a case with fewer elements has all of them
    // replaced.
    const int appended = std::min(static_cast<int>(seed % 11), ordered.numElements);
    const size_t at = static_cast<size_t>(ordered.numElements - appended);
    SortCase expected = ordered;
    for (size_t a = 0; a < expected.types.size(); a++) {
      switch (expected.types[a]) {
        case SORT_TYPE_CHAR: funcReplaceTail(expected.chars[a], at, funcDrawValues(random, kChars, appended)); break;
        case SORT_TYPE_INT: funcReplaceTail(expected.ints[a], at, funcDrawValues(random, kInts, appended)); break;
        case SORT_TYPE_DOUBLE:
          funcReplaceTail(expected.doubles[a], at, funcDrawValues(random, kDoubles, appended));
          break;
        default: funcReplaceTail(expected.strings[a], at, funcDrawValues(random, kStrings, appended)); break;
      }
    }
    // Copied only after the tail is in place, so that both sorts start from the same arrays.
    SortCase actual = expected;
    std::string expectedTrace = funcReferenceRun(expected);
    std::string actualTrace = funcLibraryRun(actual);
    ASSERT_EQ(expectedTrace, actualTrace) << "seed " << seed;
    expectSameArrays(expected, actual, seed);
    if (HasFailure()) return;
  }
}

}  // namespace
