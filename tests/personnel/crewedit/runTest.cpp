// SPDX-License-Identifier: MIT
// The run as a whole: line handling, record numbers, open, write and report
// failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "creweditRun.h"
#include "personnelRecords.h"

namespace quilltest::crewedit {
namespace {

using namespace std::string_literals;

const std::string kValidDelete = "d,104";

// The report of the valid delete line kValidDelete as record n.
std::string validDeleteReport(int record) {
  return "Valid record (" + std::to_string(record) +
         "), written to file: d, 104, , \0, , , , , , , , \0, \0, , \0,   0.00, 0, 0\n"s;
}

TEST(CreweditRun, EmptyInputPrintsOnlyTheHeadingAndCreatesAnEmptyFile) {
  auto run = runCrewedit("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, HEADING);
  ASSERT_EQ(run.files.count(EDITED_FILE), 1u);
  EXPECT_EQ(run.files[EDITED_FILE], "");
}

TEST(CreweditRun, ExistingEditedFileIsReplaced) {
  auto options = creweditOptions("d,99\n");
  options.inputFiles[EDITED_FILE] = std::string(316, 'x');
  EXPECT_EQ(runCrewedit(options).files[EDITED_FILE], "");
}

TEST(CreweditRun, BlankLineIsALineAndTheRunGoesOn) {
  auto run = runCrewedit(kValidDelete + "\n\n" + kValidDelete + "\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, HEADING + processing(1, kValidDelete) + validDeleteReport(1) + processing(2, "") + INVALID_CODE +
                         processing(3, kValidDelete) + validDeleteReport(3));
  EXPECT_EQ(run.files[EDITED_FILE].size(), 2 * 158u);
}

TEST(CreweditRun, CarriageReturnLineFeedLinesReadLikeLineFeedLines) {
  std::string line = joinFields(validAddFields());
  auto crlf = runCrewedit(line + "\r\n" + kValidDelete + "\r\n");
  auto lf = runCrewedit(line + "\n" + kValidDelete + "\n");
  EXPECT_EQ(crlf.status, 0);
  EXPECT_EQ(crlf.out, lf.out);
  EXPECT_EQ(crlf.files[EDITED_FILE], lf.files[EDITED_FILE]);
  EXPECT_EQ(crlf.files[EDITED_FILE].size(), 2 * 158u);
}

TEST(CreweditRun, LastLineWithoutLineEndIsEdited) {
  auto run = runCrewedit("d,99\n" + kValidDelete);
  EXPECT_EQ(run.out, HEADING + processing(1, "d,99") + "Employee Number is invalid1\n" + invalidRecord(1) +
                         processing(2, kValidDelete) + validDeleteReport(2));
}

TEST(CreweditRun, LineLongerThan127IsOneInvalidRecord) {
  // A valid add line padded to 128 characters by its street address: no
  // piece of it may pass as a transaction of its own.
  std::string line = addWith(4, "1 Main St" + std::string(128 - joinFields(validAddFields()).size(), ' '));
  ASSERT_EQ(line.size(), 128u);
  std::string exactly127 = line.substr(0, 127);
  auto run = runCrewedit(line + "\n" + kValidDelete + "\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, HEADING + processing(1, exactly127) + "record is longer than 127 characters\n" + invalidRecord(1) +
                         processing(2, kValidDelete) + validDeleteReport(2));
  EXPECT_EQ(run.files[EDITED_FILE].size(), 158u);
}

TEST(CreweditRun, LineOf127CharactersIsEdited) {
  std::string line = addWith(4, "1 Main St" + std::string(127 - joinFields(validAddFields()).size(), ' '));
  ASSERT_EQ(line.size(), 127u);
  auto run = runCrewedit(line + "\r\n");
  EXPECT_EQ(run.out.substr(0, sizeof HEADING - 1 + processing(1, line).size() + 13),
            HEADING + processing(1, line) + "Valid record ");
}

TEST(CreweditRun, MissingTransactionFileIsUnknown) {
  quilltest::RunOptions options;
  auto run = runCrewedit(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, HEADING + std::string("file personnelTransactions.txt is unknown"));
  EXPECT_EQ(run.files.count(EDITED_FILE), 0u);
}

TEST(CreweditRun, UnreadableTransactionFileIsUnknown) {
  quilltest::RunOptions options;
  options.prepare = [](const std::string &dir) { mkdir((dir + "/" + TRANS_FILE).c_str(), 0700); };
  auto run = runCrewedit(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, HEADING + std::string("file personnelTransactions.txt is unknown"));
}

TEST(CreweditRun, EditedFileThatCannotBeCreatedIsUnknown) {
  auto options = creweditOptions(kValidDelete + "\n");
  options.prepare = [](const std::string &dir) { mkdir((dir + "/" + EDITED_FILE).c_str(), 0700); };
  auto run = runCrewedit(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, HEADING + std::string("file editedPersonnelTrans.dat is unknown"));
}

// A disk that takes no more than limit bytes of the edited file; an edited
// file of an earlier run lies in the folder.
quilltest::RunOptions toFullDisk(const std::string &transactions, long limit) {
  auto options = creweditOptions(transactions);
  options.inputFiles[EDITED_FILE] = std::string(316, 'x');
  options.fileSizeLimit = limit;
  return options;
}

// A run that fails leaves neither the earlier edited file nor a piece of its own.
void expectNoEditedFile(const quilltest::ProgramRun &run) {
  EXPECT_EQ(run.files.count(EDITED_FILE), 0u);
  EXPECT_EQ(run.files.size(), 1u) << "only the transactions stay";
}

// Records wait in a block that reaches the file at the end of the run; the
// report ends as a flush after every record would have ended it.
TEST(CreweditRun, ReportEndsAtTheFirstRecordThatDidNotReachTheFile) {
  auto run = runCrewedit(toFullDisk(kValidDelete + "\nd,99\n" + kValidDelete + "\n", 200));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, HEADING + processing(1, kValidDelete) + validDeleteReport(1) + processing(2, "d,99") +
                         "Employee Number is invalid1\n" + invalidRecord(2) + processing(3, kValidDelete) +
                         writeError(3));
  expectNoEditedFile(run);
}

// A disk full in the middle of a block of records: every record before the
// first one that did not fit is reported written, and nothing after it.
// The report of 1000 lines leaves in two blocks: the disk fills while the
// first one waits (50000), or after it left (100000).
TEST(CreweditRun, RecordThatCannotBeWrittenEndsTheRun) {
  std::string transactions;
  for (int i = 0; i < 1000; i++) transactions += kValidDelete + "\n";
  for (long limit : {50000L, 100000L}) {
    SCOPED_TRACE(limit);
    auto run = runCrewedit(toFullDisk(transactions, limit));
    EXPECT_EQ(run.status, 1);
    const int fitting = static_cast<int>(limit / EDITED_TRANS_RECORD_SIZE);
    std::string expected = HEADING;
    for (int n = 1; n <= fitting; n++) expected += processing(n, kValidDelete) + validDeleteReport(n);
    expected += processing(fitting + 1, kValidDelete) + writeError(fitting + 1);
    EXPECT_EQ(run.out, expected);
    expectNoEditedFile(run);
  }
}

TEST(CreweditRun, UnreadableTransactionFileLeavesNoEditedFile) {
  auto options = creweditOptions("");
  options.inputFiles.erase(TRANS_FILE);
  options.inputFiles[EDITED_FILE] = "an earlier run";
  options.prepare = [](const std::string &dir) { mkdir((dir + "/" + TRANS_FILE).c_str(), 0700); };
  auto run = runCrewedit(options);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.files.empty());
}

TEST(CreweditRun, UnwritableReportFailsTheRunButKeepsTheRecords) {
  for (auto target : {quilltest::StdoutTarget::DevFull, quilltest::StdoutTarget::ClosedPipe}) {
    auto options = creweditOptions(kValidDelete + "\n");
    options.stdoutTarget = target;
    auto run = runCrewedit(options);
    quilltest::expectReportLost(run, target, "crewedit");
    EXPECT_EQ(run.files[EDITED_FILE].size(), 158u);
  }
}

// Every record of a run carries the time the run started, however the clock
// moves meanwhile (here a thousand times too fast).
TEST(CreweditRun, EveryRecordCarriesTheTimeTheRunStarted) {
  std::string transactions;
  const int lines = 20000;
  for (int i = 0; i < lines; i++) transactions += kValidDelete + "\n";
  auto options = creweditOptions(transactions);
  options.frozenClock = std::string("@") + kFrozenClock + " x1000";
  auto run = runCrewedit(options);
  const std::string records = run.files[EDITED_FILE];
  ASSERT_EQ(records.size(), (size_t)lines * 158);
  for (size_t at = 158; at < records.size(); at += 158)
    ASSERT_EQ(records.substr(at, 158), records.substr(0, 158)) << "record " << at / 158;
}

}  // namespace
}  // namespace quilltest::crewedit
