// SPDX-License-Identifier: MIT
#include <fcntl.h>

#include <climits>

#include "indexFixture.h"

namespace {

using InventoryIndex = quilltest::InventoryIndexFixture;

TEST_F(InventoryIndex, LoadsWholeRecordsInFileOrderAndIgnoresTheRemainder) {
  // The 41 trailing bytes are one short of a 42-byte record, so a loader that rounded up, or
  // counted the last partial read, would report 4 instead of 3.
  FILE *file = openInventory(records({30, 10, 20}) + std::string(41, '\x7f'));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(funcLoadIMKeys(file), 3);
  EXPECT_EQ(g_numElements, 3);
  EXPECT_EQ(invNumbers(), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{0, 1, 2}));
}

TEST_F(InventoryIndex, LoadGrowsPastEveryMultipleOfThree) {
  for (int count = 0; count <= 10; count++) {
    std::vector<int> numbers;
    // The numbers fall as the record number rises (7, -993, -1993), so a loader that sorted, or
    // dropped the sign, could not pass as one that keeps file order.
    for (int i = 0; i < count; i++) numbers.push_back(-1000 * i + 7);
    FILE *file = openInventory(records(numbers));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(funcLoadIMKeys(file), count);
    EXPECT_EQ(invNumbers(), numbers) << count << " records";
  }
}

TEST_F(InventoryIndex, SortOrdersByNumberCarryingRecordNumbersAndKeepsEqualNumbersInFileOrder) {
  struct {
    std::vector<int> onFile, invNos, recNos;
  } cases[] = {
      {{30, 10, 20}, {10, 20, 30}, {1, 2, 0}},
      {{5, 3, 5, 1}, {1, 3, 5, 5}, {3, 1, 0, 2}},
      {{42}, {42}, {0}},
  };
  for (const auto &c : cases) {
    FILE *file = openInventory(records(c.onFile));
    ASSERT_NE(file, nullptr);
    funcLoadIMKeys(file);
    std::string trace = sortQuietly();
    // Only the one-record case must leave the trace empty, because with a single entry there is
    // nothing to sort or print.
    EXPECT_EQ(trace.empty(), c.onFile.size() == 1) << "one entry is not sorted";
    EXPECT_EQ(invNumbers(), c.invNos);
    EXPECT_EQ(recNumbers(), c.recNos);
  }
}

TEST_F(InventoryIndex, SortTraceShowsTheIndexAsReadAndSorted) {
  FILE *file = openInventory(records({30, 10, 20}));
  ASSERT_EQ(funcLoadIMKeys(file), 3);
  EXPECT_EQ(sortQuietly(), "\nas read:\n30, 0, \n10, 1, \n20, 2, \n\nsorted:\n10, 1, \n20, 2, \n30, 0, \n");
}

TEST_F(InventoryIndex, ReadErrorIsReported) {
  // A directory can be opened read-only, but reading from it fails, so the stream is valid and the
  // error appears only inside the load.
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  FILE *file = fdopen(fd, "r");
  ASSERT_NE(file, nullptr);
  opened.push_back(file);
  EXPECT_EQ(funcLoadIMKeys(file), LOAD_READ_ERROR);
}

TEST_F(InventoryIndex, BinarySearchFindsEveryEntryAndNothingElse) {
  EXPECT_EQ(binarySearch(0), 0) << "empty index";
  for (int count = 1; count <= 9; count++) {
    // Resetting the count alone empties the index for the next size.
    g_numElements = 0;
    for (int i = 0; i < count; i++) ASSERT_TRUE(funcAddIndexEntry(10 * i - 20, i));
    for (int i = 0; i < count; i++) {
      EXPECT_EQ(binarySearch(10 * i - 20), 1) << count << " entries, entry " << i;
      // The probe lies halfway to the next key: entry 0 is -20 and the probe -15. For the last
      // entry it lies above every key.
      EXPECT_EQ(funcCheckDup(10 * i - 15), 0) << count << " entries, between " << i;
    }
    // One below the smallest key, -20.
    EXPECT_EQ(binarySearch(-21), 0);
    EXPECT_EQ(binarySearch(INT_MIN), 0);
    EXPECT_EQ(binarySearch(INT_MAX), 0);
  }
}

}  // namespace
