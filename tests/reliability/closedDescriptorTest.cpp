// SPDX-License-Identifier: MIT
// A program started with standard input, output or error closed runs as it
// would with them on /dev/null: no data file is opened in their place and
// written as the report, and the files it leaves are those of a clean run.
#include <gtest/gtest.h>

#include <string>

#include "faultSubjects.h"
#include "frozenClock.h"
#include "programRunner.h"

namespace {

using quilltest::ProgramRun;
using quilltest::RunOptions;
using quilltest::reliability::FaultSubject;
using quilltest::reliability::funcSubject;
using quilltest::reliability::funcSubjectRunOptions;

struct ClosedDescriptors {
  const char *name;
  const char *subject;
  const char *closing;  // the shell's redirections
};

const ClosedDescriptors kCases[] = {
    {"CreweditOutput", "crewedit", ">&-"},     {"CreweditAllThree", "crewedit", "<&- >&- 2>&-"},
    {"CrewkeysOutput", "crewkeys", ">&-"},     {"CrewmergeOutput", "crewmerge", ">&-"},
    {"CrewmergeError", "crewmerge", "2>&-"},   {"CrewrollOutputAndError", "crewroll", ">&- 2>&-"},
    {"HourscheckOutput", "hourscheck", ">&-"}, {"HourscheckAllThree", "hourscheck", "<&- >&- 2>&-"},
};

void PrintTo(const ClosedDescriptors &c, std::ostream *os) { *os << c.name; }

class ClosedDescriptorRun : public testing::TestWithParam<ClosedDescriptors> {};

TEST_P(ClosedDescriptorRun, LeavesTheFilesOfACleanRun) {
  const FaultSubject &subject = funcSubject(GetParam().subject);
  const std::string program = quilltest::builtProgram(subject.program);
  const ProgramRun clean = quilltest::runProgram(program, funcSubjectRunOptions(subject));
  ASSERT_EQ(clean.status, 0);
  RunOptions options = funcSubjectRunOptions(subject);
  options.arguments = {"-c", std::string("exec \"$0\" ") + GetParam().closing, program};
  const ProgramRun run = quilltest::runProgram("/bin/sh", options);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.files, clean.files);
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosedDescriptorRun, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClosedDescriptors> &info) {
                           return std::string(info.param.name) + "Closed";
                         });

}  // namespace
