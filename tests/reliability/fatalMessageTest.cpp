// SPDX-License-Identifier: MIT
// A run that ends with a message and a non-zero status says it on standard
// error too when its report goes to a file or a pipe, so that a script or a
// cron job sees why; on a terminal the report alone carries it.
#include <gtest/gtest.h>

#include <string>

#include "programRunner.h"

namespace {

struct FatalEnd {
  const char *program;  // below the build tree
  int status;
  const char *message;  // as the report prints it
};

// Each started in an empty folder.
const FatalEnd kEnds[] = {
    {"personnel/crewedit/crewedit", 1, "file personnelTransactions.txt is unknown"},
    {"payroll/hourscheck/hourscheck", 1, "file timeSheets.txt is unknown"},
    {"personnel/crewkeys/crewkeys", 1, "file editedPersonnelTrans.dat is unknown"},
    {"personnel/crewmerge/crewmerge", 104, "file transSK.dat is unknown"},
    {"personnel/crewroll/crewroll", 100,
     "Info 100 - file personnelMaster.dat is unknown: there are no records to list."},
};

void PrintTo(const FatalEnd &end, std::ostream *os) { *os << end.program; }

std::string funcNameOf(const std::string &path) { return path.substr(path.rfind('/') + 1); }

class FatalEndMessage : public testing::TestWithParam<FatalEnd> {};

TEST_P(FatalEndMessage, GoesToStandardErrorTooWhenTheReportIsNoTerminal) {
  const FatalEnd &end = GetParam();
  const quilltest::ProgramRun run = quilltest::runProgram(quilltest::builtProgram(end.program));
  EXPECT_EQ(run.status, end.status);
  EXPECT_NE(run.out.find(end.message), std::string::npos) << run.out;
  EXPECT_EQ(run.err, funcNameOf(end.program) + ": " + end.message + "\n");
}

TEST_P(FatalEndMessage, IsShownOnceOnATerminal) {
  if (quilltest::programsRunWrapped()) GTEST_SKIP() << "the checker would run the terminal, not the program";
  const FatalEnd &end = GetParam();
  quilltest::RunOptions options;
  // script gives the program a terminal for its standard output and error.
  options.arguments = {"-qec", quilltest::builtProgram(end.program), "/dev/null"};
  const quilltest::ProgramRun run = quilltest::runProgram("/usr/bin/script", options);
  EXPECT_EQ(run.status, end.status);
  const size_t first = run.out.find(end.message);
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(end.message, first + 1), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(funcNameOf(end.program) + ": "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Programs, FatalEndMessage, testing::ValuesIn(kEnds));

}  // namespace
