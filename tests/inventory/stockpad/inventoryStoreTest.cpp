// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "indexFixture.h"
#include "inventoryStore.h"

namespace {

using InventoryStore = quilltest::InventoryIndexFixture;

void setItem(int32_t invNo, const char *description) {
  memset(&invRec, 0, sizeof invRec);
  invRec.invNo = invNo;
  strncpy(invRec.description, description, sizeof invRec.description - 1);
  invRec.quantity = 12;
  invRec.cost = 3.5f;
  invRec.unit = 4;
}

// A save through the store step, with what it wrote to standard output:
// the sort's trace, and "<added>" where the form shows the record added.
struct Save {
  StoreResult result;
  std::string output;
};

Save save(FILE *file) {
  static const StoreNotices notices = {NULL, [] { fputs("<added>", stdout); }, NULL};
  Save done = {};
  done.output = quilltest::captureStdout([&] { done.result = funcStoreRecord(file, &notices); });
  return done;
}

// invData.dat rewritten in place by another process. File times advance in
// clock ticks: the pause puts the rewrite in a later one.
void rewriteInPlace(const std::string &path, const std::string &bytes) {
  usleep(20000);
  quilltest::writeFile(path, bytes);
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

TEST_F(InventoryStore, AppendsTheRecordAndSortsTheIndexOnceItIsOnDisk) {
  FILE *file = openInventory(records({20, 10}));
  ASSERT_EQ(funcLoadIMKeys(file), 2);
  sortQuietly();
  setItem(15, "new");
  Save done = save(file);
  ASSERT_EQ(done.result, STORE_ADDED);
  // On disk at once, not only in the stream's buffer.
  EXPECT_EQ(quilltest::readFile(path()), records({20, 10}) + builtRecord());
  EXPECT_EQ(done.output, "<added>\nas read:\n10, 1, \n20, 0, \n15, 2, \n\nsorted:\n10, 1, \n15, 2, \n20, 0, \n");
  EXPECT_EQ(invNumbers(), (std::vector<int>{10, 15, 20}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(funcCheckDup(15), 1);
}

TEST_F(InventoryStore, RefusesANumberOnFileAndWritesNothing) {
  std::string onFile = records({20, 10, 30});
  FILE *file = openInventory(onFile);
  ASSERT_EQ(funcLoadIMKeys(file), 3);
  sortQuietly();
  for (int n : {10, 20, 30}) {
    setItem(n, "again");
    EXPECT_EQ(save(file).result, STORE_DUPLICATE);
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
    ASSERT_EQ(save(file).result, STORE_ADDED) << n;
    expected += builtRecord();
  }
  EXPECT_EQ(invNumbers(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(quilltest::readFile(path()), expected);
}

TEST_F(InventoryStore, DropsARecordCutShortSoTheNewOneStartsAtItsRecordNumber) {
  FILE *file = openInventory(records({5}) + std::string(17, '\x7f'));
  ASSERT_EQ(funcLoadIMKeys(file), 1);
  setItem(6, "after");
  ASSERT_EQ(save(file).result, STORE_ADDED);
  EXPECT_EQ(quilltest::readFile(path()), records({5}) + builtRecord());
  EXPECT_EQ(recNumbers(), (std::vector<int>{0, 1}));
}

// Another run appended 15 and 30 (and left a piece of a record) after this
// one loaded the file: they are entered and sorted with the trace before
// the duplicate check, and the next record goes behind them with its record
// number.
TEST_F(InventoryStore, EntersWhatAnotherRunAppendedBeforeItChecksAndWrites) {
  FILE *file = openInventory(records({20}));
  ASSERT_EQ(funcLoadIMKeys(file), 1);
  quilltest::writeFile(path(), records({20, 15, 30}) + std::string(5, '\x7f'));
  setItem(15, "again");
  Save refused = save(file);
  EXPECT_EQ(refused.result, STORE_DUPLICATE);
  EXPECT_EQ(refused.output, "\nas read:\n20, 0, \n15, 1, \n30, 2, \n\nsorted:\n15, 1, \n20, 0, \n30, 2, \n");
  setItem(25, "new");
  Save added = save(file);
  ASSERT_EQ(added.result, STORE_ADDED);
  EXPECT_EQ(added.output.rfind("<added>\nas read:\n15, 1, \n20, 0, \n30, 2, \n25, 3, \n", 0), 0u) << added.output;
  EXPECT_EQ(quilltest::readFile(path()), records({20, 15, 30}) + builtRecord());
  EXPECT_EQ(invNumbers(), (std::vector<int>{15, 20, 25, 30}));
  EXPECT_EQ(recNumbers(), (std::vector<int>{1, 0, 3, 2}));
}

TEST_F(InventoryStore, ReportsAWriteThatCannotReachTheDisk) {
  ASSERT_EQ(symlink("/dev/full", path().c_str()), 0);
  FILE *file = fopen(path().c_str(), "ab");
  ASSERT_NE(file, nullptr);
  opened.push_back(file);
  setItem(1, "lost");
  EXPECT_EQ(save(file).result, STORE_WRITE_FAILED);
  EXPECT_EQ(g_numElements, 0);
}

struct ChangedFileCase {
  const char *name;
  bool rename;               // replaced under its name, else rewritten in place
  std::vector<int> numbers;  // on file afterwards
  int onlyInTheOld;          // accepted: no longer on file
  int inTheNew;              // refused as a duplicate
};

// invData.dat replaced under its name (a backup restored with rsync, or cp
// and mv), or rewritten in place (cp over it, emptied and refilled past the
// old count, cut): the save goes to the file the name stands for now, with
// the index loaded anew from it and no trace of that load.
TEST_F(InventoryStore, LoadsTheIndexAnewFromAFileReplacedOrRewritten) {
  const ChangedFileCase cases[] = {
      {"replaced", true, {40, 20, 30}, 10, 30},
      {"copied over, the same size", false, {30, 20}, 10, 30},
      {"copied over, longer", false, {40, 20, 30}, 10, 40},
      {"refilled past the old count", false, {50, 60, 70}, 20, 70},
      {"cut shorter", false, {20}, 10, 20},
  };
  for (const ChangedFileCase &c : cases) {
    SCOPED_TRACE(c.name);
    FILE *file = openInventory(records({10, 20}));
    ASSERT_EQ(funcLoadIMKeys(file), 2);
    sortQuietly();
    const std::string bytes = records(c.numbers);
    if (c.rename) {
      quilltest::writeFile(dir + "/restored", bytes);
      ASSERT_EQ(rename((dir + "/restored").c_str(), path().c_str()), 0);
    } else {
      rewriteInPlace(path(), bytes);
    }
    setItem(c.inTheNew, "on the new file");
    Save refused = save(file);
    EXPECT_EQ(refused.result, STORE_DUPLICATE);
    EXPECT_EQ(refused.output, "");
    setItem(c.onlyInTheOld, "only in the old file");
    Save added = save(file);
    EXPECT_EQ(added.result, STORE_ADDED);
    EXPECT_EQ(added.output.rfind("<added>\nas read:", 0), 0u) << added.output;
    EXPECT_EQ(quilltest::readFile(path()), bytes + builtRecord());
    // The index is the new file's, the record at its record number.
    std::vector<std::pair<int, int>> expected;
    for (size_t recNo = 0; recNo < c.numbers.size(); recNo++) expected.push_back({c.numbers[recNo], (int)recNo});
    expected.push_back({c.onlyInTheOld, (int)c.numbers.size()});
    std::sort(expected.begin(), expected.end());
    std::vector<std::pair<int, int>> indexed;
    for (int i = 0; i < g_numElements; i++) indexed.push_back({g_arrInvNo[i], g_arrRecNo[i]});
    EXPECT_EQ(indexed, expected);
  }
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
    EXPECT_EQ(save(file).result, c.result);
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
  static const StoreNotices counted = {[] { s_notices++; }, NULL, NULL};
  ASSERT_EQ(funcStoreRecord(file, &counted), STORE_ADDED);
  EXPECT_EQ(s_notices, 0);

  int holder = open(path().c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  static int s_holder;
  s_holder = holder;
  setItem(2, "after the wait");
  // The notice gives the lock back, as the other run would after a while.
  static const StoreNotices released = {[] {
                                          s_notices++;
                                          flock(s_holder, LOCK_UN);
                                        },
                                        NULL, NULL};
  StoreResult result;
  quilltest::captureStdout([&] { result = funcStoreRecord(file, &released); });
  ASSERT_EQ(result, STORE_ADDED);
  close(holder);
  EXPECT_EQ(s_notices, 1);
  EXPECT_EQ(quilltest::readFile(path()).size(), 2u * INV_RECORD_SIZE);
}

}  // namespace
