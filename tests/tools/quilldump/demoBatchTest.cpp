// SPDX-License-Identifier: MIT
// The files of the demo batch: clean, and into sqlite3 with as many records
// as crewroll lists.
#include <gtest/gtest.h>

#include <string>

#include "dumpFixtures.h"

namespace {

using namespace quilltest;

// Sends the sample transactions through the personnel programs and has quilldump check and export
// the binary files they leave. The CSV files are then imported into an in-memory SQLite database,
// whose counts must agree with the listing of crewroll. This function supplies the listing's side
// by counting how often a phrase occurs. All steps share one scratch directory and build on the
// files of the step before, so their order matters.
size_t countOf(const std::string &text, const std::string &part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

TEST(QuilldumpDemoBatch, CsvImportsIntoSqliteWithTheRecordsCrewrollLists) {
  const std::string dir = makeScratchDir();
  writeFile(dir + "/personnelTransactions.txt", readFile(SAMPLE_TRANSACTIONS));
  // The three programs run in this order, and a failure stops the test, since later steps would
  // work on missing or stale files.
  for (const char *program : {"crewedit", "crewkeys", "crewmerge"}) {
    ASSERT_EQ(runInDir(dir, builtProgram(std::string("personnel/") + program + "/" + program)).status, 0) << program;
  }
  const ProgramRun listing = runInDir(dir, builtProgram("personnel/crewroll/crewroll"));
  ASSERT_EQ(listing.status, 0);

  RunOptions check;
  check.arguments = {"--check", "editedPersonnelTrans.dat", "transSK.dat", "personnelMaster.dat"};
  const ProgramRun checked = runInDir(dir, quilldump(), check);
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out + checked.err, "");

  for (const char *file : {"editedPersonnelTrans.dat", "transSK.dat", "personnelMaster.dat"}) {
    RunOptions dump;
    dump.arguments = {file};
    const ProgramRun run = runInDir(dir, quilldump(), dump);
    ASSERT_EQ(run.status, 0) << file;
    // The output is stored beside its source with .csv added, the name that the import commands
    // below use.
    writeFile(dir + "/" + file + ".csv", run.out);
  }
  // The row has three values: 1 if there are as many keys as edited records, the number of master
  // records, and the last name of employee 102. SQLite separates them with a vertical bar, which
  // gives a line such as 1|5|Tremblay-Roy for five master records.
  const std::string counts =
      outputOf("cd '" + dir +
               "' && sqlite3 :memory:"
               " '.import --csv editedPersonnelTrans.dat.csv edited'"
               " '.import --csv transSK.dat.csv keys'"
               " '.import --csv personnelMaster.dat.csv master'"
               " 'select (select count(*) from edited) = (select count(*) from keys),"
               " (select count(*) from master), (select lastName from master where empNo = 102);'");
  removeScratchDir(dir);
  const size_t listed = countOf(listing.out, "record number ");
  // Rules out that the phrase was simply not found in the listing.
  ASSERT_GT(listed, 0u);
  EXPECT_EQ(counts, "1|" + std::to_string(listed) + "|Tremblay-Roy\n");
}

}  // namespace
