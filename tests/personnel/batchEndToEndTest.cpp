// SPDX-License-Identifier: MIT
// The four batch programs one after another in one working directory.
#include <gtest/gtest.h>

#include <string>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

// Takes six transaction lines through editing, key sorting, merging and listing, with the programs
// sharing one scratch directory so that the files of one step feed the next. The order of the
// programs array therefore matters. Exit statuses and the listing are collected in the loop, and
// the master file is read before the directory is removed.
TEST(BatchEndToEnd, TransactionFileToMasterFileAndListing) {
  const std::string transactions =
      "a,102,Jones,J,John,12 Main Street,Halifax,NS,B3H1A1,9025551234,19800131,m,s,20200301,1,20.50,1,2\n"
      "a,101,Smith,J,John,12 Main Street,Halifax,NS,B3H1A1,9025551234,19800131,m,s,20200301,1,20.50,1,2\n"
      "c,101,Smythe,,,,,,,4165550000,,,,,,,,\n"
      "x,103,not a transaction\n"
      "d,102\n"
      "c,104,Nobody,,,,,,,,,,,,,,,\n";
  std::string dir = makeScratchDir();
  writeFile(dir + "/personnelTransactions.txt", transactions);
  RunOptions frozen = withFiles({}, {}, kFrozenClock);
  int statuses[4];
  std::string listing;
  const char *programs[] = {"crewedit/crewedit", "crewkeys/crewkeys", "crewmerge/crewmerge", "crewroll/crewroll"};
  for (int i = 0; i < 4; i++) {
    ProgramRun run = runInDir(dir, builtProgram(std::string("personnel/") + programs[i]), frozen);
    statuses[i] = run.status;
    if (i == 2) {
      EXPECT_NE(run.out.find("\nWarning 501: No matching masterfile record exists with employee number 104"),
                std::string::npos);
      // The x line is dropped by the edit step, so five of six transactions arrive. Two adds, one
      // change and one delete make four; the fifth is the change of 104, which draws the warning.
      EXPECT_NE(run.out.find("processed: 5, records added: 2, changed: 1, deleted 1\n"), std::string::npos);
    }
    if (i == 3) listing = run.out;
  }
  const std::string master = readFile(dir + "/personnelMaster.dat");
  removeScratchDir(dir);

  for (int status : statuses) EXPECT_EQ(status, 0);
  PersonnelMasterRecord smythe = masterOf(addTrans(101, "Smythe"));
  setText(smythe.telephone, "4165550000");
  PersonnelMasterRecord jones = masterOf(addTrans(102, "Jones"));
  // A delete keeps the record and marks it i, so 102 still appears in the file and the listing,
  // after 101 although it was added first.
  jones.status = 'i';
  EXPECT_EQ(master, packMaster({smythe, jones}));
  const size_t first = listing.find("record number 1\n     a      101");
  const size_t second = listing.find("record number 2\n     i      102");
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
}

}  // namespace
