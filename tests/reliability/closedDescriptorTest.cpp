// SPDX-License-Identifier: MIT
// A program started with standard input, output or error closed finds them
// open on /dev/null the other way round (input for writing, output and
// error for reading), as gnulib's stdopen leaves them: no data file is
// opened in their place and written as the report, the files it leaves are
// those of a clean run, and a report that could not be written fails the
// run as a full disk does.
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
  bool reportLost;      // standard output is among them
};

const ClosedDescriptors kCases[] = {
    {"CreweditOutput", "crewedit", ">&-", true},
    {"CreweditInput", "crewedit", "<&-", false},
    {"CreweditAllThree", "crewedit", "<&- >&- 2>&-", true},
    {"CrewkeysOutput", "crewkeys", ">&-", true},
    {"CrewmergeOutput", "crewmerge", ">&-", true},
    {"CrewmergeError", "crewmerge", "2>&-", false},
    {"CrewrollOutputAndError", "crewroll", ">&- 2>&-", true},
    {"HourscheckOutput", "hourscheck", ">&-", true},
    {"HourscheckAllThree", "hourscheck", "<&- >&- 2>&-", true},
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
  if (!GetParam().reportLost) {
    const ProgramRun run = quilltest::runProgram("/bin/sh", options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.files, clean.files);
    return;
  }
  // libfaketime opens a memory segment of its own before main, which would
  // take the lowest free descriptor, the closed output: these runs keep the
  // real clock, and their files are compared by name and size.
  options.frozenClock.clear();
  const ProgramRun run = quilltest::runProgram("/bin/sh", options);
  EXPECT_EQ(run.status, 1) << run.err;
  RunOptions cleanOptions = funcSubjectRunOptions(subject);
  cleanOptions.frozenClock.clear();
  const ProgramRun cleanNow = quilltest::runProgram(program, cleanOptions);
  ASSERT_EQ(run.files.size(), cleanNow.files.size());
  for (const auto &[name, bytes] : cleanNow.files) EXPECT_EQ(run.files.at(name).size(), bytes.size()) << name;
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosedDescriptorRun, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ClosedDescriptors> &info) {
                           return std::string(info.param.name) + "Closed";
                         });

}  // namespace
