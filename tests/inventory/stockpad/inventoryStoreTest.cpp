// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
  ASSERT_EQ(funcStoreRecord(file, NULL), STORE_ADDED);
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
    EXPECT_EQ(funcStoreRecord(file, NULL), STORE_DUPLICATE);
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
    ASSERT_EQ(funcStoreRecord(file, NULL), STORE_ADDED) << n;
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
  ASSERT_EQ(funcStoreRecord(file, NULL), STORE_ADDED);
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
  std::string trace = quilltest::captureStdout([&] { EXPECT_EQ(funcStoreRecord(file, NULL), STORE_DUPLICATE); });
  EXPECT_EQ(trace, "\nas read:\n20, 0, \n15, 1, \n30, 2, \n\nsorted:\n15, 1, \n20, 0, \n30, 2, \n");
  setItem(25, "new");
  ASSERT_EQ(funcStoreRecord(file, NULL), STORE_ADDED);
  EXPECT_EQ(quilltest::readFile(path()), records({20, 15, 30}) + builtRecord());
  EXPECT_EQ(invNumbers(), (std::vector<int>{15, 20, 30, 25}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{1, 0, 2, 3}));
}

TEST_F(InventoryStore, ReportsAWriteThatCannotReachTheDisk) {
  ASSERT_EQ(symlink("/dev/full", path().c_str()), 0);
  FILE *file = fopen(path().c_str(), "ab");
  ASSERT_NE(file, nullptr);
  opened.push_back(file);
  setItem(1, "lost");
  EXPECT_EQ(funcStoreRecord(file, NULL), STORE_WRITE_FAILED);
  EXPECT_EQ(g_numElements, 0);
}

// invData.dat replaced under its name (a backup restored, as rsync or
// cp and mv do it): the save goes to the file the name stands for now, with
// the index loaded anew from it and no trace of that load.
TEST_F(InventoryStore, FollowsAFileReplacedUnderItsName) {
  FILE *file = openInventory(records({10, 20}));
  ASSERT_EQ(funcLoadIMKeys(file), 2);
  sortQuietly();
  quilltest::writeFile(dir + "/restored", records({40, 20, 30}));
  ASSERT_EQ(rename((dir + "/restored").c_str(), path().c_str()), 0);
  setItem(10, "only in the old file");
  std::string trace = quilltest::captureStdout([&] { EXPECT_EQ(funcStoreRecord(file, NULL), STORE_ADDED); });
  EXPECT_EQ(trace, "");
  EXPECT_EQ(quilltest::readFile(path()), records({40, 20, 30}) + builtRecord());
  EXPECT_EQ(invNumbers(), (std::vector<int>{20, 30, 40, 10}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{1, 2, 0, 3}));
  sortQuietly();
  setItem(30, "on the new file");
  EXPECT_EQ(funcStoreRecord(file, NULL), STORE_DUPLICATE);
  EXPECT_EQ(quilltest::readFile(path()).size(), 4u * INV_RECORD_SIZE);
}

// A file emptied in place (archived and started afresh) no longer holds
// what the index says: the index is loaded anew before the check.
TEST_F(InventoryStore, LoadsTheIndexAnewFromAFileCutShorterThanIt) {
  FILE *file = openInventory(records({10, 20, 30}));
  ASSERT_EQ(funcLoadIMKeys(file), 3);
  sortQuietly();
  quilltest::writeFile(path(), records({20}));
  setItem(10, "again");
  std::string trace = quilltest::captureStdout([&] { EXPECT_EQ(funcStoreRecord(file, NULL), STORE_ADDED); });
  EXPECT_EQ(trace, "");
  EXPECT_EQ(quilltest::readFile(path()), records({20}) + builtRecord());
  EXPECT_EQ(recNumbers(), (std::vector<int>{0, 1}));
}

struct LostNameCase {
  const char *name;
  void (*lose)(const std::string &path);
  StoreResult result;
};

// Nothing is written anywhere when the name is gone or names what cannot
// be opened.
TEST_F(InventoryStore, EndsWhenTheNameIsGoneOrCannotBeOpened) {
  const LostNameCase cases[] = {
      {"removed", [](const std::string &p) { ASSERT_EQ(unlink(p.c_str()), 0); }, STORE_FILE_GONE},
      {"a folder now",
       [](const std::string &p) {
         ASSERT_EQ(unlink(p.c_str()), 0);
         ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
       },
       STORE_OPEN_FAILED},
  };
  for (const LostNameCase &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = dir + "/kept";
    FILE *file = openInventory(records({10}));
    ASSERT_EQ(link(path().c_str(), kept.c_str()), 0);
    ASSERT_EQ(funcLoadIMKeys(file), 1);
    c.lose(path());
    setItem(11, "nowhere");
    EXPECT_EQ(funcStoreRecord(file, NULL), c.result);
    EXPECT_EQ(quilltest::readFile(kept), records({10}));
    rmdir(path().c_str());
    unlink(kept.c_str());
  }
}

TEST_F(InventoryStore, SaysOnceThatItWaitsForALockHeldLongerThanAMoment) {
  FILE *file = openInventory("");
  ASSERT_EQ(funcLoadIMKeys(file), 0);
  static int s_notices;
  s_notices = 0;
  // A lock that comes within the moment: no notice.
  setItem(1, "at once");
  ASSERT_EQ(funcStoreRecord(file, [] { s_notices++; }), STORE_ADDED);
  EXPECT_EQ(s_notices, 0);

  int holder = open(path().c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  static int s_holder;
  s_holder = holder;
  setItem(2, "after the wait");
  // The notice gives the lock back, as the other run would after a while.
  ASSERT_EQ(funcStoreRecord(file,
                            [] {
                              s_notices++;
                              flock(s_holder, LOCK_UN);
                            }),
            STORE_ADDED);
  close(holder);
  EXPECT_EQ(s_notices, 1);
  EXPECT_EQ(quilltest::readFile(path()).size(), 2u * INV_RECORD_SIZE);
}

}  // namespace
