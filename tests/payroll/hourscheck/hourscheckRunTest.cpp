// SPDX-License-Identifier: MIT
// Whole runs of hourscheck: line handling, the file written, and failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "hourscheckRun.h"

namespace {

using namespace quilltest;
using namespace quilltest::hourscheck;
using quilltest::RunOptions;
using quilltest::StdoutTarget;

// Runs hourscheck as a whole program on small made-up or generated time sheets and compares its
// report, exit status and the files it leaves. A test sets RunOptions where the defaults won't do,
// passes them to runHourscheck and checks the ProgramRun it gets back; no state passes between
// tests. An accepted line becomes a 29-byte record in validTimeSheets.dat: a 4-byte employee
// number, a 9-byte NUL-ended work order, a 4-byte period, a 4-byte float and the 8-byte edit time.
// The size is passed explicitly because these bytes contain NULs, at which a conversion from a
// bare literal would stop.
std::string bytes(const char *data, size_t size) { return std::string(data, size); }

// kFrozenClock as 64-bit little-endian seconds since the epoch.
const std::string kEditTime = bytes("\x40\x9f\xb6\x69\x00\x00\x00\x00", 8);

TEST(HourscheckRun, EditsEveryLineAndWritesTheValidOnesInOrder) {
  const std::string tooLong = "0100,20260001,9,7.5,and more than 31 characters";
  // 18 characters plus 13 spaces make 31, the longest line still accepted; the padding must not
  // disturb the value 60.
  const std::string exactly31 = "1000,20160001,9,60" + std::string(13, ' ');
  // Covers three line endings: CR LF, whose CR must not show in the echoed line, a bare LF, and a
  // last line with none. The empty second line still counts as record 2.
  const std::string input =
      "100,20260001,9,7.5\r\n"
      "\n" +
      tooLong + "\n" + exactly31 + "\n" + "0250,20200042,9,0.5";
  RunOptions options;
  options.inputFiles["validTimeSheets.dat"] = "an older file that the run replaces";
  quilltest::ProgramRun run = runHourscheck(input, options);

  EXPECT_EQ(run.out, kHeading + processing(1, "100,20260001,9,7.5") +
                         "Valid record (1), written to file:  100, 20260001, 9, 7.50\n" + processing(2, "") +
                         "Employee Number is missing\nWork Order is missing\nPay Period is missing\n"
                         "Hours Worked is missing\n" +
                         invalid(2) + processing(3, tooLong.substr(0, 31)) + "record is longer than 31 characters\n" +
                         invalid(3) + processing(4, exactly31) +
                         "Valid record (4), written to file:  1000, 20160001, 9, 60.00\n" +
                         processing(5, "0250,20200042,9,0.5") +
                         "Valid record (5), written to file:  250, 20200042, 9, 0.50\n");
  EXPECT_EQ(run.status, 0);
  // The literals are split after each \x00 because a hex escape takes in every hex digit that
  // follows, so the 2 of the work order would be swallowed. The floats are little-endian: 00 00 f0
  // 40 is 7.5, 00 00 70 42 is 60 and 00 00 00 3f is 0.5.
  EXPECT_EQ(run.files["validTimeSheets.dat"], bytes("\x64\x00\x00\x00"
                                                    "20260001\0"
                                                    "\x09\x00\x00\x00"
                                                    "\x00\x00\xf0\x40",
                                                    21) +
                                                  kEditTime +
                                                  bytes("\xe8\x03\x00\x00"
                                                        "20160001\0"
                                                        "\x09\x00\x00\x00"
                                                        "\x00\x00\x70\x42",
                                                        21) +
                                                  kEditTime +
                                                  bytes("\xfa\x00\x00\x00"
                                                        "20200042\0"
                                                        "\x09\x00\x00\x00"
                                                        "\x00\x00\x00\x3f",
                                                        21) +
                                                  kEditTime);
}

// A report of many blocks, its lines of many lengths: every line, those
// that meet the end of a block included, is whole and in its place.
TEST(HourscheckRun, ReportOfManyBlocksKeepsEveryLineWholeAndInOrder) {
  std::string input, expected = kHeading;
  for (int i = 1; i <= 60000; i++) {
    // Zero to seven spaces vary the line length, so line ends fall at shifting offsets. The
    // longest line has 25 characters, below the limit of 31.
    const std::string pad(static_cast<size_t>(i % 8), ' ');
    const std::string empNo = std::to_string(100 + i % 900);
    const std::string workOrder = std::to_string(20260000 + 1 + i % 9999);
    std::string line;
    // Every third line is valid, 20000 of 60000. For i = 3 it is employee 103, work order 20260004
    // and three spaces before the 9; the report's second line shows the period without them. The
    // other lines fail on period 3 alone.
    if (i % 3 == 0) {
      line = empNo + "," + workOrder + "," + pad + "9,7.5";
      expected += processing(i, line) + "Valid record (" + std::to_string(i) + "), written to file:  " + empNo + ", " +
                  workOrder + ", 9, 7.50\n";
    } else {
      line = empNo + "," + workOrder + ",3" + pad + ",40";
      expected += processing(i, line) + "Pay Period: must be 1 less than the current period, 10.\n" + invalid(i);
    }
    input += line + "\n";
  }
  quilltest::ProgramRun run = runHourscheck(input);
  ASSERT_GT(run.out.size(), 5u << 20) << "several report blocks";
  EXPECT_EQ(run.status, 0);
  // Size and equality are checked apart, and equality through EXPECT_TRUE, so that a failure does
  // not print two texts of several megabytes.
  EXPECT_EQ(run.out.size(), expected.size());
  EXPECT_TRUE(run.out == expected);
  EXPECT_EQ(run.files["validTimeSheets.dat"].size(), 20000u * 29);
}

TEST(HourscheckRun, EmptyInputPrintsTheHeadingAndLeavesAnEmptyFile) {
  RunOptions options;
  options.inputFiles["validTimeSheets.dat"] = "old";
  quilltest::ProgramRun run = runHourscheck("", options);
  EXPECT_EQ(run.out, kHeading);
  EXPECT_EQ(run.status, 0);
  // Must come before the lookup below: operator[] inserts an empty string for a missing name, so
  // an absent file would pass as an empty one.
  ASSERT_EQ(run.files.count("validTimeSheets.dat"), 1u);
  EXPECT_EQ(run.files["validTimeSheets.dat"], "");
}

// One way to make an open fail. prepare gets the run's directory and has to act once the input
// files are in it, or there would be nothing to unlink.
struct OpenFailure {
  const char *name;
  void (*prepare)(const std::string &dir);
  const char *message;
};

// A directory standing at the output's name makes creating the file fail whatever the user's
// permissions, root included.
const OpenFailure kOpenFailures[] = {
    {"NoTimeSheets", [](const std::string &dir) { unlink((dir + "/timeSheets.txt").c_str()); },
     "\nfile timeSheets.txt is unknown\n"},
    {"ValidTimeSheetsCannotBeCreated",
     [](const std::string &dir) { mkdir((dir + "/validTimeSheets.dat").c_str(), 0700); },
     "\nfile validTimeSheets.dat is unknown\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OpenFailure; without it a failing case is shown as raw bytes.
void PrintTo(const OpenFailure &c, std::ostream *os) { *os << c.name; }

class HourscheckOpenFailure : public testing::TestWithParam<OpenFailure> {};

TEST_P(HourscheckOpenFailure, NamesTheFileAndEndsWithStatus1) {
  RunOptions options;
  options.prepare = GetParam().prepare;
  quilltest::ProgramRun run = runHourscheck("100,20260001,9,7.5\n", options);
  EXPECT_EQ(run.out, kHeading + GetParam().message);
  EXPECT_EQ(run.status, 1);
  // Holds for the directory case too, so run.files must not list directories.
  EXPECT_EQ(run.files.count("validTimeSheets.dat"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, HourscheckOpenFailure, testing::ValuesIn(kOpenFailures),
                         [](const testing::TestParamInfo<OpenFailure> &info) { return std::string(info.param.name); });

TEST(HourscheckRun, RecordThatCannotBeWrittenEndsTheRunWithStatus1) {
  RunOptions options;
  options.inputFiles["validTimeSheets.dat"] = "an older file";
  // The first record ends at byte 29 and fits; the second would end at byte 58 and fails partway.
  options.fileSizeLimit = 32;  // room for one record: a full disk
  quilltest::ProgramRun run = runHourscheck("99,20260001,9,7.5\n100,20260001,9,7.5\n200,20260001,9,7.5\n", options);
  EXPECT_EQ(run.out, kHeading + processing(1, "99,20260001,9,7.5") +
                         "Employee Number must have 3 to 4 characters: 100 - 1000.\n" + invalid(1) +
                         processing(2, "100,20260001,9,7.5") +
                         "Valid record (2), written to file:  100, 20260001, 9, 7.50\n" +
                         processing(3, "200,20260001,9,7.5") +
                         "\n*****error writing record (3) to file, abnormally terminating process.*****\n");
  EXPECT_EQ(run.status, 1);
  // Neither the older file nor a piece of this run's is left.
  EXPECT_EQ(run.files.size(), 1u);
  EXPECT_EQ(run.files.count("timeSheets.txt"), 1u);
}

class HourscheckStdout : public testing::TestWithParam<StdoutTarget> {};

TEST_P(HourscheckStdout, UnwritableReportFailsTheRunButKeepsTheRecords) {
  RunOptions options;
  options.stdoutTarget = GetParam();
  quilltest::ProgramRun run = runHourscheck("100,20260001,9,7.5\n0100,20260001,9,7.5\n", options);
  quilltest::expectReportLost(run, GetParam(), "hourscheck");
  // Two records of 29 bytes: losing the report must not cost the data, and 0100 is accepted as a
  // number with a leading zero.
  EXPECT_EQ(run.files["validTimeSheets.dat"].size(), 58u);
}

INSTANTIATE_TEST_SUITE_P(Targets, HourscheckStdout, testing::Values(StdoutTarget::DevFull, StdoutTarget::ClosedPipe),
                         [](const testing::TestParamInfo<StdoutTarget> &info) {
                           // Any target other than DevFull is named ClosedPipe, so a third value
                           // in the list needs its own name here, as GoogleTest refuses
                           // duplicates.
                           return std::string(info.param == StdoutTarget::DevFull ? "DevFull" : "ClosedPipe");
                         });

}  // namespace

namespace {

TEST(HourscheckRun, TimeSheetsThatCannotBeReadAreReportedLikeAnUnknownFile) {
  RunOptions options;
  options.inputFiles["validTimeSheets.dat"] = "an older file";
  // A directory can be opened for reading on Linux but reading it fails, which differs from a
  // missing name. The unlink has to come first, since mkdir fails on an existing name and the run
  // would then just read an empty file.
  options.prepare = [](const std::string &dir) {
    unlink((dir + "/timeSheets.txt").c_str());
    mkdir((dir + "/timeSheets.txt").c_str(), 0700);
  };
  quilltest::ProgramRun run = runHourscheck("", options);
  EXPECT_EQ(run.out, kHeading + "\nfile timeSheets.txt is unknown\n");
  EXPECT_EQ(run.status, 1);
  // Also shows that the older output file is gone.
  EXPECT_TRUE(run.files.empty()) << "no file of valid time sheets";
}

// The clock is read once, when the run starts: under a clock that runs a
// thousand times too fast, every line is judged by the run's first date and
// every record carries the same time.
TEST(HourscheckRun, EveryLineIsJudgedByTheDateTheRunStarted) {
  RunOptions options;
  // Being non-empty, this value is kept by runHourscheck. At this speed a real millisecond is a
  // clock second, so reading the time per record would soon give differing edit times.
  options.frozenClock = std::string("@") + kFrozenClock + " x1000";
  const int sheets = 20000;
  std::string lines;
  for (int i = 0; i < sheets; i++) lines += "100,20260001,9,7.5\n";
  quilltest::ProgramRun run = runHourscheck(lines, options);
  int valid = 0;
  // Stepping one past each match keeps find from returning the same one again.
  for (size_t at = 0; (at = run.out.find("Valid record (", at)) != std::string::npos; at++) valid++;
  EXPECT_EQ(valid, sheets);
  const std::string records = run.files["validTimeSheets.dat"];
  ASSERT_EQ(records.size(), (size_t)sheets * 29);
  // The input lines are identical, so only the edit time could make a record differ from the
  // first.
  for (size_t at = 29; at < records.size(); at += 29)
    ASSERT_EQ(records.substr(at, 29), records.substr(0, 29)) << "record " << at / 29;
}

}  // namespace
