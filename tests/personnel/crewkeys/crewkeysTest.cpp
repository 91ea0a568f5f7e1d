// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

// Each whole-report comparison below starts with this text, the failing runs included, so the
// title has to be printed before any file is opened or any array is grown.
const std::string kTitle = "\nPersonnel Transaction Sorted Key File Report\n\n";

std::string crewkeys() { return builtProgram("personnel/crewkeys/crewkeys"); }

// One expected key. recNo is the zero-based position of the record in the edited file, so it ties
// a sorted key back to the record it came from.
struct Key {
  char code;
  int empNo, recNo;
};

// Rebuilds a printed key table. The line break comes before each row and the row ends in ", ", so
// {'a', 100, 2} gives "\na, 100, 2, ". An empty list still gives the one closing line break, which
// the empty-file test spells out by hand.
std::string table(const std::vector<Key> &keys) {
  std::string text;
  for (const Key &k : keys)
    text += "\n" + std::string(1, k.code) + ", " + std::to_string(k.empNo) + ", " + std::to_string(k.recNo) + ", ";
  return text + "\n";
}

std::string keyFile(const std::vector<Key> &keys) {
  std::string bytes;
  for (const Key &k : keys) bytes += packKey(k.code, k.empNo, k.recNo);
  return bytes;
}

// Builds the edited records in list order, so an entry's index is the recNo to expect for it. Any
// code other than 'a' or 'c' becomes a delete.
std::vector<ValidatedTransRecord> transactions(const std::vector<std::pair<char, int>> &codesAndNumbers) {
  std::vector<ValidatedTransRecord> records;
  for (auto [code, empNo] : codesAndNumbers) {
    ValidatedTransRecord r = code == 'a' ? addTrans(empNo) : code == 'c' ? changeTrans(empNo) : deleteTrans(empNo);
    records.push_back(r);
  }
  return records;
}

ProgramRun runOn(const std::string &edited) {
  return runProgram(crewkeys(), withFiles({{"editedPersonnelTrans.dat", edited}}));
}

TEST(Crewkeys, SortsByCodeThenEmployeeNumberWithTheWholeReport) {
  // Employee 200 appears under both 'c' and 'd', and 'a' 500 must still come before 'c' 200: the
  // code decides first, the number only within a code.
  ProgramRun run = runOn(packEdited(transactions({{'a', 500}, {'c', 200}, {'a', 100}, {'d', 200}})));
  std::vector<Key> asRead = {{'a', 500, 0}, {'c', 200, 1}, {'a', 100, 2}, {'d', 200, 3}};
  std::vector<Key> sorted = {{'a', 100, 2}, {'a', 500, 0}, {'c', 200, 1}, {'d', 200, 3}};
  EXPECT_EQ(run.status, 0);
  // Three tables are expected: the keys in file order, then the sorted ones twice, after "k: 1"
  // and after "sorted:".
  EXPECT_EQ(run.out, kTitle + "\n" + "\nas read:" + table(asRead) + "\nk: 1\n" + table(sorted) +
                         "\nsorted:" + table(sorted) + "Records read and sorted: 4\nRecords written to file: 4\n");
  EXPECT_EQ(run.files["transSK.dat"], keyFile(sorted));
  EXPECT_EQ(run.err, "");
}

TEST(Crewkeys, EqualKeysKeepTheirFileOrder) {
  ProgramRun run = runOn(packEdited(transactions({{'c', 300}, {'a', 300}, {'c', 100}, {'a', 300}, {'c', 300}})));
  // Ties fall back to the record number: the two 'a' 300 keys stay 1 before 3, the two 'c' 300
  // keys 0 before 4.
  EXPECT_EQ(run.files["transSK.dat"],
            keyFile({{'a', 300, 1}, {'a', 300, 3}, {'c', 100, 2}, {'c', 300, 0}, {'c', 300, 4}}));
}

TEST(Crewkeys, EveryKeyComesOutAcrossTheGrowthOfTheArrays) {
  // With arrays that grow by 3, the counts 3 and 4, and 6 and 7, lie on either side of a growth,
  // and 10 is the first count past 9.
  for (int count : {1, 2, 3, 4, 5, 6, 7, 10}) {
    std::vector<std::pair<char, int>> input;
    // Codes cycle d, c, a and numbers fall from 1000 by 37, so the input starts out against the
    // sort order.
    for (int i = 0; i < count; i++) input.push_back({"dca"[i % 3], 1000 - 37 * i});
    std::vector<ValidatedTransRecord> records = transactions(input);
    ProgramRun run = runOn(packEdited(records));
    EXPECT_EQ(run.status, 0) << count;
    EXPECT_EQ(run.files["transSK.dat"], sortedKeysOf(records)) << count;
    EXPECT_NE(run.out.find("Records written to file: " + std::to_string(count) + "\n"), std::string::npos) << count;
  }
}

// An edited file that cannot be mapped (a pipe) is read in blocks, its key
// arrays grown by the rule: the same report and keys as from a file, also
// with a record cut by the end of a read.
TEST(Crewkeys, EditedFileFromAPipeGivesTheKeysOfAFile) {
  // 1500 records are 237000 bytes, more than a Linux pipe holds by default, so the run has to read
  // while the writer is still writing.
  for (int count : {0, 1, 3, 7, 1500}) {
    std::vector<std::pair<char, int>> input;
    // The remainder keeps employee numbers between 112 and 1000. Code and number repeat together
    // every 75 records, so the large count also has equal keys whose order must match.
    for (int i = 0; i < count; i++) input.push_back({"dca"[i % 3], 1000 - 37 * (i % 25)});
    const std::string edited = packEdited(transactions(input)) + "partial";
    const ProgramRun fromFile = runOn(edited);
    ProgramRun fromPipe =
        runProgram(crewkeys(), withFiles({}, [&edited](const std::string &dir) {
                     const std::string fifo = dir + "/editedPersonnelTrans.dat";
                     ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
                     // Opening a FIFO for writing blocks until a reader opens it, so this cannot
                     // happen in the callback itself, which must return before crewkeys starts.
                     // The detached thread outlives the callback and therefore holds copies of the
                     // path and the bytes.
                     std::thread([fifo, edited] {
                       const int fd = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
                       // The first write of 1000 bytes ends 52 bytes into the seventh record (6 *
                       // 158 = 948).
                       for (size_t at = 0; fd >= 0 && at < edited.size(); at += 1000)  // a record cut at every write
                         if (write(fd, edited.data() + at, std::min<size_t>(1000, edited.size() - at)) < 0) break;
                       if (fd >= 0) close(fd);
                     }).detach();
                   }));
    EXPECT_EQ(fromPipe.status, 0) << count;
    EXPECT_EQ(fromPipe.out, fromFile.out) << count;
    EXPECT_EQ(fromPipe.files["transSK.dat"], fromFile.files.at("transSK.dat")) << count;
  }
}

TEST(Crewkeys, TrailingPartialRecordIsIgnoredWithoutAMessage) {
  std::string whole = packEdited(transactions({{'d', 120}, {'a', 110}}));
  ProgramRun run = runOn(whole + std::string(100, 'x'));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, runOn(whole).out);
  EXPECT_EQ(run.files["transSK.dat"], keyFile({{'a', 110, 1}, {'d', 120, 0}}));
}

TEST(Crewkeys, EmptyEditedFileGivesAnEmptyKeyFile) {
  ProgramRun run = runOn("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            kTitle + "\n\nas read:\n\nk: 1\n\n\nsorted:\nRecords read and sorted: 0\nRecords written to file: 0\n");
  // Checked before the lookup below, because operator[] would insert an empty entry and let a
  // missing key file pass as an empty one.
  ASSERT_EQ(run.files.count("transSK.dat"), 1u);
  EXPECT_EQ(run.files["transSK.dat"], "");
}

TEST(Crewkeys, RerunGivesAByteIdenticalKeyFile) {
  std::string dir = makeScratchDir();
  RunOptions options =
      withFiles({{"editedPersonnelTrans.dat", packEdited(transactions({{'c', 7}, {'a', 7}, {'c', 5}}))}});
  ProgramRun first = runInDir(dir, crewkeys(), options);
  // The second run starts with the first run's key file still in the directory and has to replace
  // it, not add to it.
  ProgramRun second = runInDir(dir, crewkeys(), options);
  removeScratchDir(dir);
  EXPECT_EQ(first.files["transSK.dat"], second.files["transSK.dat"]);
  EXPECT_EQ(first.out, second.out);
}

TEST(Crewkeys, MissingEditedFileEndsWithStatus1) {
  ProgramRun run = runProgram(crewkeys());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kTitle + "file editedPersonnelTrans.dat is unknown");
  EXPECT_EQ(run.files.count("transSK.dat"), 0u);
}

TEST(Crewkeys, KeyFileThatCannotBeCreatedEndsWithStatus1) {
  // A directory under the key file's name makes its creation fail whatever the user's permissions.
  // The edited file exists, though empty, so the run gets past opening it.
  ProgramRun run = runProgram(crewkeys(), withFiles({{"editedPersonnelTrans.dat", ""}}, [](const std::string &dir) {
                                mkdir((dir + "/transSK.dat").c_str(), 0755);
                              }));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kTitle + "file transSK.dat is unknown");
}

// A directory can be opened for reading but not read, so this reaches the read error instead of
// the "is unknown" message. The earlier key file must be gone as well.
TEST(Crewkeys, ReadErrorOnTheEditedFileLeavesNoKeyFile) {
  ProgramRun run = runProgram(
      crewkeys(), withFiles({{"transSK.dat", "keys of an earlier run"}},
                            [](const std::string &dir) { mkdir((dir + "/editedPersonnelTrans.dat").c_str(), 0755); }));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, kTitle +
                         "\nThere were errors encountered when reading file editedPersonnelTrans.dat, the process is "
                         "terminating abnormally\n");
  EXPECT_EQ(run.files.count("transSK.dat"), 0u);
}

// A key that cannot be written (the disk is full at some size) is named, and
// the run leaves no key file at all, not the keys before it: the old file is
// gone and crewmerge finds none.
TEST(Crewkeys, KeysThatDoNotReachTheFileEndWithError104AndNoKeyFile) {
  // firstLost is the zero-based number of the first key that does not fit. At 9 bytes a key, 32778
  // * 9 + 4 bytes hold keys 0 to 32777 and four bytes of key 32778, which is the one named.
  struct Case {
    int records;
    long sizeLimit;
    int firstLost;
  } cases[] = {
      {2, 0, 0},                       // not even the first key
      {40000, 32778L * 9 + 4, 32778},  // the second block cut inside a key
  };
  for (const Case &c : cases) {
    RunOptions options = withFiles(
        {{"editedPersonnelTrans.dat", packEdited(std::vector<ValidatedTransRecord>(c.records, addTrans(100)))},
         {"transSK.dat", "keys of an earlier run"}});
    options.fileSizeLimit = c.sizeLimit;
    ProgramRun run = runProgram(crewkeys(), options);
    EXPECT_EQ(run.status, 104) << c.records;
    const std::string tail = "Records read and sorted: " + std::to_string(c.records) +
                             "\n\nError 104: Unable to write record " + std::to_string(c.firstLost) +
                             " to file , abnormally terminating process  . . . \n";
    // With a shorter report the unsigned subtraction below would wrap and substr would throw, so
    // the test stops here.
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    EXPECT_EQ(run.files.size(), 1u) << "only the edited file is left";
  }
}

TEST(Crewkeys, KeyArraysThatCannotGrowEndWithStatus1) {
  if (kSanitized || programsRunWrapped())
    GTEST_SKIP() << "a sanitizer or memory checker cannot run under a memory limit";
  ProgramRun run = runUnderMemoryLimit(crewkeys(), "editedPersonnelTrans.dat", 1000000LL * 158);
  EXPECT_EQ(run.status, 1);
  // The message follows the title directly: no key table is printed before the arrays fail to
  // grow.
  EXPECT_EQ(run.out, kTitle + "\nError: not enough memory for the key arrays, the process is terminating abnormally\n");
}

}  // namespace
