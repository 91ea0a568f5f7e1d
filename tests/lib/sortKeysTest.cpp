// SPDX-License-Identifier: MIT
// The key sort's defined outputs, edge cases and refusals.
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "programRunner.h"
#include "quill.h"
#include "sortKeysInternal.h"
#include "stdoutCapture.h"

namespace {

// Pins down what the key sort prints and how it orders its arrays, with expected results written
// out by hand or built with printf. The sorting tests call funcSortKeys while stdout is captured,
// then look at the trace, the arrays or both. Two tests go straight to the trace printer, since
// they need tables that no sort has touched. The refusals end the process, so they run as death
// tests whose child writes its output to a file that the parent reads.
const char *const kIntInt[] = {"int", "int"};

// With one key the trace has two tables, as read and sorted. The carried array follows its key: 10
// moves with 3 and 20 with 1.
TEST(SortKeys, TwoIntArraysWithOneKeyGiveTheWholeTrace) {
  int keys[] = {3, 1};
  int carried[] = {10, 20};
  std::string trace = quilltest::captureStdout([&] { EXPECT_EQ(funcSortKeys(2, 1, kIntInt, 2, keys, carried), 0); });
  EXPECT_EQ(trace, "\nas read:\n3, 10, \n1, 20, \n\nsorted:\n1, 20, \n3, 10, \n");
}

TEST(SortKeys, NoOrOneElementStillPrintsEveryTable) {
  struct Case {
    int numElements;
    const char *expected;
  };
  // Three keys put two tables between the first and the last, even when there is nothing to sort.
  // A count of -1 prints the same as 0.
  const Case cases[] = {
      {0, "\nas read:\n\nk: 1\n\n\nk: 2\n\n\nsorted:\n"},
      {-1, "\nas read:\n\nk: 1\n\n\nk: 2\n\n\nsorted:\n"},
      {1, "\nas read:\n7, x, -4, \n\nk: 1\n\n7, x, -4, \n\nk: 2\n\n7, x, -4, \n\nsorted:\n7, x, -4, \n"},
  };
  const char *const names[] = {"int", "char", "int"};
  for (const Case &c : cases) {
    int first[] = {7};
    char second[] = {'x'};
    int third[] = {-4};
    std::string trace =
        quilltest::captureStdout([&] { funcSortKeys(c.numElements, 3, names, 3, first, second, third); });
    EXPECT_EQ(trace, c.expected) << c.numElements;
  }
}

// Equal keys keep their order: the rows with key 1 carry 2 and 4, those with key 2 carry 1 and 3,
// as they were read.
TEST(SortKeys, KeyCountZeroSortsByTheFirstArrayLikeOneKey) {
  int keys[] = {2, 1, 2, 1};
  int carried[] = {1, 2, 3, 4};
  std::string trace = quilltest::captureStdout([&] { funcSortKeys(4, 0, kIntInt, 2, keys, carried); });
  EXPECT_EQ(trace, "\nas read:\n2, 1, \n1, 2, \n2, 3, \n1, 4, \n\nsorted:\n1, 2, \n1, 4, \n2, 1, \n2, 3, \n");
}

// The order is that of signed chars: 0x80 is -128 and 0xff is -1, both below a, b and 0x7f, which
// are 97, 98 and 127.
TEST(SortKeys, HighCharsSortBeforeSevenBitOnes) {
  char keys[] = {'b', '\xff', 'a', '\x80', '\x7f'};
  const char *const names[] = {"char"};
  quilltest::captureStdout([&] { funcSortKeys(5, 1, names, 1, keys); });
  // The literal is split because a hex escape takes in all hex digits that follow it, and a and b
  // are hex digits. The length is given so that five bytes are compared.
  EXPECT_EQ(std::string(keys, 5), std::string("\x80\xff"
                                              "ab\x7f",
                                              5));
}

// No comparison with a NaN is true, so nothing is swapped with it or across it. The ranges 3, 1
// and 2, -1 and 0.5 are sorted apart, which leaves the carried numbers as 1, 0, 2, 4, 3, 5, 6.
TEST(SortKeys, NanStaysInPlaceAndSplitsTheRange) {
  double keys[] = {3.0, 1.0, NAN, 2.0, -1.0, NAN, 0.5};
  int carried[] = {0, 1, 2, 3, 4, 5, 6};
  const char *const names[] = {"double", "int"};
  quilltest::captureStdout([&] { funcSortKeys(7, 1, names, 2, keys, carried); });
  EXPECT_EQ(std::vector<int>(carried, carried + 7), (std::vector<int>{1, 0, 2, 4, 3, 5, 6}));
  EXPECT_TRUE(isnan(keys[2]) && isnan(keys[5]));
}

TEST(SortKeys, LaterKeySortsOnlyWithinGroupsOfEqualEarlierKeys) {
  // -0.0 equals 0.0 and forms a group; a NaN is equal to nothing, so its
  // neighbours are not grouped with it; the last group ends at the last element.
  double first[] = {0.0, -0.0, NAN, NAN, 5.0, 5.0};
  int second[] = {9, 8, 7, 6, 2, 1};
  const char *const names[] = {"double", "int"};
  std::string trace = quilltest::captureStdout([&] { funcSortKeys(6, 2, names, 2, first, second); });
  EXPECT_EQ(std::vector<int>(second, second + 6), (std::vector<int>{8, 9, 7, 6, 1, 2}));
  // The second key swaps 9 and 8 within the group of zeros, and the first array has to move with
  // them, so -0.0 now stands first.
  EXPECT_TRUE(signbit(first[0]) && !signbit(first[1]));
  EXPECT_EQ(trace.substr(trace.find("\nsorted:")),
            "\nsorted:\n"
            " -0.00, 8, \n"
            "  0.00, 9, \n"
            "   nan, 7, \n"
            "   nan, 6, \n"
            "  5.00, 1, \n"
            "  5.00, 2, \n");
}

TEST(SortKeys, TraceWritesLongStringsAndWideNumbersWhole) {
  // The long name starts with a and so sorts before b: the rows are in order from the start and
  // both tables are the same text.
  std::string longName(100000, 'a');
  const char *names[] = {longName.c_str(), "b"};
  double amounts[] = {1e300, -2.0};
  const char *const types[] = {"string", "double"};
  std::string trace = quilltest::captureStdout([&] { funcSortKeys(2, 1, types, 2, names, amounts); });
  // 1e300 prints 301 digits before the point, so the formatted number with its comma and blank
  // takes 306 bytes.
  char wide[400];
  snprintf(wide, sizeof wide, "%6.2f, ", 1e300);
  std::string table = "\n" + longName + ", " + wide + "\nb, " + " -2.00, " + "\n";
  EXPECT_EQ(trace, "\nas read:" + table + "\nsorted:" + table);
}

// The trace of funcPrintArrays for an int, a char and an int column against
// the same rows written by printf.
void expectTraceOfPrintf(const std::vector<int> &firsts, const std::vector<char> &codes,
                         const std::vector<int> &thirds) {
  // Each row begins with a line feed and ends with a comma and a blank, so the last row needs one
  // more line feed to close the table.
  std::string expected;
  for (size_t i = 0; i < firsts.size(); i++) {
    char row[64];
    snprintf(row, sizeof row, "\n%d, %c, %d, ", firsts[i], codes[i], thirds[i]);
    expected += row;
  }
  expected += "\n";
  void *arrays[] = {const_cast<int *>(firsts.data()), const_cast<char *>(codes.data()),
                    const_cast<int *>(thirds.data())};
  const int typeCodes[] = {SORT_TYPE_INT, SORT_TYPE_CHAR, SORT_TYPE_INT};
  const int count = static_cast<int>(firsts.size());
  const std::string trace = quilltest::captureStdout([&] { funcPrintArrays(count, 3, typeCodes, arrays); });
  // Finds the first byte that differs, looking no further than the shorter text. The check below
  // then shows 60 bytes from there, not two texts that may be megabytes long.
  const size_t at = static_cast<size_t>(
      std::mismatch(trace.begin(), trace.begin() + static_cast<std::ptrdiff_t>(std::min(trace.size(), expected.size())),
                    expected.begin())
          .first -
      trace.begin());
  EXPECT_EQ(trace.substr(at, 60), expected.substr(at, 60)) << "first difference at byte " << at;
  EXPECT_EQ(trace.size(), expected.size());
}

// Integers at every width and sign, in runs that count up across carries
// (9 to 10, 99 to 100, -1 to 0, up to INT_MAX) and runs that repeat, as a
// table's columns hold them as read and sorted.
TEST(SortKeys, TraceRowsOfIntsAreThoseOfPrintf) {
  std::vector<int> values = {INT_MIN, INT_MIN + 1, INT_MAX, 0, 0, 0, -5, -5, 12, 12, 13, 12};
  // The loop variable is wider than int because the step after 1000000000 reaches 10000000000
  // before the loop ends.
  for (long long power = 10; power <= 1000000000; power *= 10) {
    for (long long value : {power - 1, power, -power + 1, -power}) values.push_back(static_cast<int>(value));
    // For the power 10 this counts 7 to 12, so the number grows a digit in the middle of the run.
    for (long long value = power - 3; value <= power + 2; value++) values.push_back(static_cast<int>(value));
    for (int repeat = 0; repeat < 3; repeat++) values.push_back(static_cast<int>(power + 1));
  }
  for (int value = -3; value <= 2; value++) values.push_back(value);
  // Adding 1 in the body lets the run end with INT_MAX while the counter stops below it; counting
  // to INT_MAX itself would overflow.
  for (int value = INT_MAX - 3; value < INT_MAX; value++) values.push_back(value + 1);
  std::vector<char> codes(values.size());
  for (size_t i = 0; i < codes.size(); i++) codes[i] = "acd"[i % 3];
  // The third column is the first one reversed, so its runs count down where the first column's
  // count up.
  expectTraceOfPrintf(values, codes, std::vector<int>(values.rbegin(), values.rend()));
}

// A table of many rows goes out in blocks: the blocks keep their order and
// each starts afresh.
TEST(SortKeys, TraceOfATableOfManyRowsIsThatOfPrintf) {
  std::mt19937 random(24);
  const int count = 250000;
  std::vector<int> positions(count), numbers(count);
  std::vector<char> codes(count);
  for (int i = 0; i < count; i++) {
    // Counts up from -1000 to 248999, through the change of sign and several changes of width.
    positions[i] = i - 1000;
    // Every seventh number comes from the whole range of int, the others from -1000 to 1000, so
    // long and short rows mix and row lengths vary.
    numbers[i] = i % 7 == 0 ? static_cast<int>(random()) : static_cast<int>(random() % 2001) - 1000;
    // Gives the printable characters from the blank to the tilde, codes 32 to 126.
    codes[i] = static_cast<char>(' ' + random() % 95);
  }
  expectTraceOfPrintf(positions, codes, numbers);
}

// Gives each test a directory for the output of its child processes. A child's memory is gone when
// it exits, so its output has to reach the parent through a file.
class SortKeysDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = quilltest::makeScratchDir(); }
  void TearDown() override { quilltest::removeScratchDir(dir); }
  std::string dir;
};

TEST_F(SortKeysDeathTest, UnknownTypeNameEndsWithStatus1BeforeAnythingIsPrinted) {
  const std::string message = "\nError: Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . \n";
  // Names must match whole and in lower case: a capital, a longer word, an empty name and a
  // trailing blank are all refused.
  for (const char *badName : {"Int", "integer", "", "char ", "String"}) {
    const std::string path = dir + "/stdout";
    int keys[] = {2, 1};
    int carried[] = {1, 2};
    // The bad name comes last, behind two good ones, so the names must all be checked before the
    // first table is printed.
    const char *const names[] = {"int", "int", badName};
    EXPECT_EXIT(
        {
          quilltest::redirectStdoutTo(path);
          funcSortKeys(2, 1, names, 3, keys, carried, carried);
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(quilltest::readFile(path), message) << badName;
    EXPECT_EQ(keys[0], 2) << "sorted before the check";
  }
}

TEST_F(SortKeysDeathTest, TypeCodeOutsideTheTableMeetsItsGuard) {
  int values[] = {2, 1};
  void *arrays[] = {values};
  // The valid codes run from 0 to SORT_TYPE_COUNT - 1, so this is the first one outside.
  const int badCode[] = {SORT_TYPE_COUNT};
  SortWorkspace workStructRec;
  ASSERT_TRUE(funcAllocSortWorkspace(&workStructRec, 2));
  struct Case {
    int errorNumber;
    // The entries are lambdas without captures, which convert to this plain function pointer. What
    // they need therefore comes in as arguments.
    void (*call)(void *const *, const int *, const SortWorkspace *);
  };
  // Each inner function reports its own number. funcSortRange appears twice because it must refuse
  // the code both with working memory and without it.
  const Case cases[] = {
      {101, [](void *const *a, const int *t, const SortWorkspace *) { funcEqualPairs(0, 0, 1, a, t); }},
      {102, [](void *const *a, const int *t, const SortWorkspace *w) { funcSortRange(0, 0, 2, a, 1, t, w); }},
      {102, [](void *const *a, const int *t, const SortWorkspace *) { funcSortRange(0, 0, 2, a, 1, t, nullptr); }},
      {103, [](void *const *a, const int *t, const SortWorkspace *) { funcPrintArrays(2, 1, t, a); }},
  };
  for (const Case &c : cases) {
    const std::string path = dir + "/stdout";
    EXPECT_EXIT(
        {
          quilltest::redirectStdoutTo(path);
          c.call(arrays, badCode, &workStructRec);
        },
        ::testing::ExitedWithCode(1), "");
    // The trace printer has begun its row when it meets the code.
    std::string rowStart = c.errorNumber == 103 ? "\n" : "";
    EXPECT_EQ(quilltest::readFile(path),
              rowStart + "\nError " + std::to_string(c.errorNumber) +
                  ": Unknown Data Type in funcBubbleSort, abnormally terminating process  . . . \n");
  }
  funcFreeSortWorkspace(&workStructRec);
}

}  // namespace
