// SPDX-License-Identifier: MIT
// The batch programs whose report cannot be written end with a non-zero
// status and one line on standard error.
#include <gtest/gtest.h>

#include <string>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

// Runs three batch programs with standard output that cannot be written, once per target, and
// expects status 1 and a single message on standard error. The inputs are built from one valid add
// transaction, so the unwritable report is the condition under test.
TEST(BatchReport, UnwritableStandardOutputFailsTheRun) {
  const std::vector<ValidatedTransRecord> transactions = {addTrans(100)};
  const struct {
    const char *program;
    std::map<std::string, std::string> files;
  } programs[] = {
      {"personnel/crewkeys/crewkeys", {{"editedPersonnelTrans.dat", packEdited(transactions)}}},
      {"personnel/crewmerge/crewmerge",
       {{"editedPersonnelTrans.dat", packEdited(transactions)}, {"transSK.dat", sortedKeysOf(transactions)}}},
      {"personnel/crewroll/crewroll", {{"personnelMaster.dat", packMaster({masterOf(transactions[0])})}}},
  };
  for (const auto &p : programs) {
    for (StdoutTarget target : {StdoutTarget::DevFull, StdoutTarget::ClosedPipe}) {
      RunOptions options = withFiles(p.files);
      options.stdoutTarget = target;
      ProgramRun run = runProgram(builtProgram(p.program), options);
      EXPECT_EQ(run.status, 1) << p.program;
      EXPECT_NE(run.err.find("the report could not be written to standard output\n"), std::string::npos) << p.program;
      // Together with the search above, which includes the line end, a count of one means that the
      // message ends the sole line.
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << p.program;
    }
  }
}

}  // namespace
