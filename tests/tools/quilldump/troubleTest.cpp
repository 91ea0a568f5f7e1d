// SPDX-License-Identifier: MIT
// Trouble is no finding: a file that cannot be read, a memory that runs
// out and an output that cannot be written end with status 2 and say so on
// standard error, never as problems of records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dumpFixtures.h"
#include "personnelFixtures.h"

namespace {

using namespace quilltest;

// quilldump with arguments under libfiu's POSIX preload with fault enabled.
ProgramRun runWithFault(const std::string &fault, const std::vector<std::string> &arguments,
                        const std::map<std::string, std::string> &files) {
  RunOptions options = withFiles(files, {});
  options.arguments = {"-x", "-c", fault, quilldump()};
  options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
  return runProgram("/usr/bin/fiu-run", options);
}

bool preloadRuns() { return !kSanitized && !programsRunWrapped(); }

TEST(QuilldumpTrouble, ReadErrorNamesTheFileAndIsNoFinding) {
  if (!preloadRuns()) GTEST_SKIP() << "the fault preload cannot go under a sanitizer or a memory checker";
  const std::map<std::string, std::string> files = {{"transSK.dat", packKey('a', 101, 7)},
                                                    {"editedPersonnelTrans.dat", packEdited({addTrans(101)})},
                                                    {"personnelTransactions.txt", "d,99\n"}};
  const std::vector<std::string> cases[] = {{"--check", "transSK.dat"},
                                            {"--csv", "transSK.dat"},
                                            {"--json", "transSK.dat"},
                                            {"--sql", "transSK.dat"},
                                            {"--check", "personnelTransactions.txt"}};
  for (const std::vector<std::string> &arguments : cases) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    ProgramRun run = runWithFault("enable name=posix/io/rw/read,failinfo=5", arguments, files);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quilldump: " + arguments[1] + ": Input/output error\n");
    EXPECT_EQ(run.out.find("INSERT"), std::string::npos);
    EXPECT_EQ(run.out.find(": record "), std::string::npos);
  }
}

// The edited file beside the keys cannot be read: the keys are checked on
// their own, and none is said to name no record.
TEST(QuilldumpTrouble, UnreadableEditedFileBesideTheKeys) {
  RunOptions options;
  options.inputFiles = {{"transSK.dat", packKey('c', 101, 7) + packKey('a', 102, 8)}};
  options.prepare = [](const std::string &dir) { mkdir((dir + "/editedPersonnelTrans.dat").c_str(), 0755); };
  options.arguments = {"--check", "transSK.dat"};
  ProgramRun run = runProgram(quilldump(), options);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "transSK.dat: record 2: transCode: out of key order\n");
  EXPECT_EQ(run.err, "quilldump: editedPersonnelTrans.dat: Is a directory\n");
}

TEST(QuilldumpTrouble, MissingMemoryIsNotEnoughMemory) {
  if (!preloadRuns()) GTEST_SKIP() << "a sanitizer or memory checker cannot run under a memory limit";
  const std::string dir = makeScratchDir();
  makeSparseFile(dir + "/personnelMaster.dat", 1000000LL * 191);
  for (const char *option : {"--check", "--csv"}) {
    SCOPED_TRACE(option);
    const ProgramRun run =
        runInDir(dir, limitedProgram(dir, quilldump() + " " + option + " personnelMaster.dat", "ulimit -d 4096"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "quilldump: not enough memory\n");
  }
  removeScratchDir(dir);
  // A failed new ends the same way, not with an uncaught exception.
  ProgramRun run = runWithFault("enable name=libc/mm/malloc", {"--check", "invData.dat"},
                                {{"invData.dat", packInventory(1, "a", 1, 1, 1)}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quilldump: not enough memory\n");
}

// Every file but the master, which is at most 901 records, is read a block
// at a time: files far larger than the memory allowed are written out and
// checked whole.
TEST(QuilldumpTrouble, FilesAreReadInBlocksOfBoundedMemory) {
  if (!preloadRuns()) GTEST_SKIP() << "a sanitizer or memory checker cannot run under a memory limit";
  const std::string dir = makeScratchDir();
  const struct {
    const char *file;
    long long recordSize;
  } files[] = {{"editedPersonnelTrans.dat", 158}, {"transSK.dat", 9}, {"validTimeSheets.dat", 29}, {"invData.dat", 42}};
  for (const auto &f : files) {
    SCOPED_TRACE(f.file);
    makeSparseFile(dir + "/" + f.file, 16LL * 1024 * 1024 / f.recordSize * f.recordSize);
    for (const char *option : {"--csv", "--check"}) {
      SCOPED_TRACE(option);
      const ProgramRun run = runInDir(
          dir, limitedProgram(dir, quilldump() + " " + option + " " + f.file + " | tail -c 1", "ulimit -d 4096"));
      EXPECT_EQ(run.out, "\n") << "the last line was written whole";
      EXPECT_EQ(run.err, "");
    }
  }
  removeScratchDir(dir);
}

TEST(QuilldumpTrouble, OutputThatCannotBeWrittenIsStatus2) {
  RunOptions options = withFiles({{"invData.dat", packInventory(0, "a", 1, 1, 1)}}, {});
  options.stdoutTarget = StdoutTarget::DevFull;
  for (const char *option : {"--check", "--sql"}) {
    SCOPED_TRACE(option);
    options.arguments = {option, "invData.dat"};
    ProgramRun run = runProgram(quilldump(), options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quilldump: the report could not be written to standard output\n");
  }
}

}  // namespace
