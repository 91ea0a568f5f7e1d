// SPDX-License-Identifier: MIT
#include <cstring>

#include "indexFixture.h"
#include "inventoryStore.h"

namespace {

using InventoryStore = InventoryIndexFixture;

void setItem(int32_t invNo, const char *description) {
  memset(&invRec, 0, sizeof invRec);
  invRec.invNo = invNo;
  strncpy(invRec.description, description, sizeof invRec.description - 1);
  invRec.quantity = 12;
  invRec.cost = 3.5f;
  invRec.unit = 4;
}

std::string builtRecord() {
  unsigned char buffer[INV_RECORD_SIZE];
  memset(buffer, 0xAA, sizeof buffer);
  funcBuildRecord(buffer);
  return std::string((const char *)buffer, sizeof buffer);
}

TEST(InventoryRecord, BuildsTheFileRecordLittleEndianAtItsOffsets) {
  setItem(0x01020304, "Widget");
  std::string expected(
      "\x04\x03\x02\x01"
      "Widget",
      10);
  expected.resize(30, '\0');
  expected += std::string(
      "\x0c\0\0\0"
      "\0\0\x60\x40"
      "\x04\0\0\0",
      12);
  EXPECT_EQ(builtRecord(), expected);
}

TEST(InventoryRecord, DescriptionTerminatorEndsItsText) {
  struct {
    const char *description;
    size_t terminator;
  } cases[] = {{"", 4}, {"abcdefghijklmnopqrstuvwxy", 29}};
  for (const auto &c : cases) {
    setItem(1, c.description);
    std::string record = builtRecord();
    EXPECT_EQ(record.substr(4, strlen(c.description)), c.description);
    EXPECT_EQ(record[c.terminator], '\0');
  }
}

TEST_F(InventoryStore, AppendsTheRecordAndEntersItsRecordNumber) {
  FILE *file = openInventory(records({20, 10}));
  ASSERT_EQ(funcLoadIMKeys(file), 2);
  sortQuietly();
  setItem(15, "new");
  ASSERT_EQ(funcStoreRecord(file), STORE_ADDED);
  // On disk at once, not only in the stream's buffer.
  EXPECT_EQ(quilltest::readFile(path()), records({20, 10}) + builtRecord());
  EXPECT_EQ(invNumbers(), (std::vector<int>{10, 20, 15}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{1, 0, 2}));
  sortQuietly();
  EXPECT_EQ(funcCheckDup(15), 1);
}

TEST_F(InventoryStore, RefusesANumberOnFileAndWritesNothing) {
  std::string onFile = records({20, 10, 30});
  FILE *file = openInventory(onFile);
  ASSERT_EQ(funcLoadIMKeys(file), 3);
  sortQuietly();
  for (int n : {10, 20, 30}) {
    setItem(n, "again");
    EXPECT_EQ(funcStoreRecord(file), STORE_DUPLICATE);
  }
  EXPECT_EQ(g_numElements, 3);
  EXPECT_EQ(quilltest::readFile(path()), onFile);
}

TEST_F(InventoryStore, GrowsTheIndexAsRecordsAreAdded) {
  FILE *file = openInventory("");
  ASSERT_EQ(funcLoadIMKeys(file), 0);
  std::string expected;
  for (int n = 1; n <= 10; n++) {
    setItem(n * 7 % 11, "item");
    ASSERT_EQ(funcStoreRecord(file), STORE_ADDED) << n;
    expected += builtRecord();
    sortQuietly();
  }
  EXPECT_EQ(invNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(quilltest::readFile(path()), expected);
}

TEST_F(InventoryStore, DropsARecordCutShortSoTheNewOneStartsAtItsRecordNumber) {
  FILE *file = openInventory(records({5}) + std::string(17, '\x7f'));
  ASSERT_EQ(funcLoadIMKeys(file), 1);
  setItem(6, "after");
  ASSERT_EQ(funcStoreRecord(file), STORE_ADDED);
  EXPECT_EQ(quilltest::readFile(path()), records({5}) + builtRecord());
  EXPECT_EQ(recNumbers(), (std::vector<int>{0, 1}));
}

// Another run appended 15 and 30 (and left a piece of a record) after this
// one loaded the file: they are entered before the duplicate check, and the
// next record goes behind them with its record number.
TEST_F(InventoryStore, EntersWhatAnotherRunAppendedBeforeItChecksAndWrites) {
  FILE *file = openInventory(records({20}));
  ASSERT_EQ(funcLoadIMKeys(file), 1);
  quilltest::writeFile(path(), records({20, 15, 30}) + std::string(5, '\x7f'));
  setItem(15, "again");
  std::string trace = quilltest::captureStdout([&] { EXPECT_EQ(funcStoreRecord(file), STORE_DUPLICATE); });
  EXPECT_EQ(trace, "\nas read:\n20, 0, \n15, 1, \n30, 2, \n\nsorted:\n15, 1, \n20, 0, \n30, 2, \n");
  setItem(25, "new");
  ASSERT_EQ(funcStoreRecord(file), STORE_ADDED);
  EXPECT_EQ(quilltest::readFile(path()), records({20, 15, 30}) + builtRecord());
  EXPECT_EQ(invNumbers(), (std::vector<int>{15, 20, 30, 25}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(InventoryStore, ReportsAWriteThatCannotReachTheDisk) {
  FILE *file = fopen("/dev/full", "ab");
  ASSERT_NE(file, nullptr);
  opened.push_back(file);
  setItem(1, "lost");
  EXPECT_EQ(funcStoreRecord(file), STORE_WRITE_FAILED);
  EXPECT_EQ(g_numElements, 0);
}

}  // namespace
