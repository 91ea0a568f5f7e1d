// SPDX-License-Identifier: MIT
// The batch programs whose report cannot be written end with a non-zero
// status and one line on standard error.
#include <gtest/gtest.h>

#include <string>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

// Runs three personnel programs, each with standard output going to a full device and then to a
// closed pipe, and hands every result to expectReportLost. All input files are built from the same
// single transaction, so they agree with each other.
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
      // Keeps what follows the last slash, the bare program name: personnel/crewkeys/crewkeys
      // gives crewkeys.
      expectReportLost(run, target, std::string(p.program).substr(std::string(p.program).rfind('/') + 1));
    }
  }
}

}  // namespace
