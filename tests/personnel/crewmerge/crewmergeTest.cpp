// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

// Each expected stdout in these tests starts with this title, so the report text kept in a test
// case holds what comes after it.
const std::string kTitle = "\nPersonnel Master File Maintenance Report\n\n";
// Expected in place of the key loading line when the run finds no master file. An empty master
// that exists gives loaded(0) instead.
const std::string kCreated = "\nInfo 100: personnel master file was created\n";

std::string crewmerge() { return builtProgram("personnel/crewmerge/crewmerge"); }

// The count is of whole master records. A partial record at the end of the file is not counted:
// two records and 100 stray bytes still give loaded(2).
std::string loaded(int count) {
  return "\nLoading masterfile key arrays . . .\t " + std::to_string(count) + " keys were loaded\n\n";
}
std::string added(int n) { return "The record was added for employee number:  " + std::to_string(n) + "\n"; }
std::string updated(int n) { return "The record was updated for employee number:  " + std::to_string(n) + "\n"; }
std::string inactivated(int n) {
  return "The record record status was changed for employee number:  " + std::to_string(n) + "\n";
}
// The answer to an add whose number is on file, whether that record is active or inactive.
std::string warning500(int n) {
  return "\nWarning 500: A masterfile record already exists with employee number " + std::to_string(n) +
         ", transaction record skipped\n";
}
// The warning number depends on the transaction: 501 for a change, 503 for a delete. The rest of
// the text is the same.
std::string warningNoMatch(int number, int n) {
  return "\nWarning " + std::to_string(number) + ": No matching masterfile record exists with employee number " +
         std::to_string(n) + ", transaction record skipped\n";
}
// Both a change and a delete of an inactive record get this warning, so the report alone does not
// tell which of the two was skipped.
std::string warning502(int n) {
  return "\nWarning 502: The masterfile record with employee number " + std::to_string(n) +
         ", is marked with a status of inactive (i), transaction record skipped\n";
}
// Skipped transactions count as processed and nowhere else, so the three other numbers can add up
// to less than the first. Six transactions that each draw a warning give totals(6, 0, 0, 0).
std::string totals(int processed, int add, int changed, int deleted) {
  return "Total number of transaction records processed: " + std::to_string(processed) +
         ", records added: " + std::to_string(add) + ", changed: " + std::to_string(changed) + ", deleted " +
         std::to_string(deleted) + "\n\n";
}

// Works on its own copy, so calls can be nested, as in inactive(touched(onFile(100))) for a record
// that a run deleted. It leaves lastUpdated alone; a delete moves that too, hence the touched().
PersonnelMasterRecord inactive(PersonnelMasterRecord m) {
  m.status = 'i';
  return m;
}

// Gives the record the time that a run under kFrozenClock is expected to stamp on a change or a
// delete. A skipped transaction must leave the record without it.
PersonnelMasterRecord touched(PersonnelMasterRecord m) {
  m.lastUpdated = kFrozenSeconds;
  return m;
}

// One run of the program and what it must leave behind. The name becomes part of the googletest
// name, so it has to be unique and made of letters and digits.
struct MergeCase {
  const char *name;
  std::optional<std::vector<PersonnelMasterRecord>> master;  // nullopt: no master file
  // In the order of the edited file, which need not be the order in which they are applied.
  std::vector<ValidatedTransRecord> transactions;
  std::string report;  // after the title
  // Compared as packed bytes, so the order of the records and each field count.
  std::vector<PersonnelMasterRecord> masterAfter;
};

// Writes the transactions as listed and a key file sorted from them, then runs the program with
// the clock frozen so that time stamps can be compared. The program follows the key file: adds
// come first, then changes, then deletes, each group by employee number. Adds listed as 300, 100,
// 200 are therefore reported as 100, 200, 300.
ProgramRun runMerge(const std::optional<std::vector<PersonnelMasterRecord>> &master,
                    const std::vector<ValidatedTransRecord> &transactions) {
  std::map<std::string, std::string> files = {{"editedPersonnelTrans.dat", packEdited(transactions)},
                                              {"transSK.dat", sortedKeysOf(transactions)}};
  // With nullopt the file is not written at all. An empty vector writes a file of no bytes, which
  // is a different case for the program.
  if (master) files["personnelMaster.dat"] = packMaster(*master);
  return runProgram(crewmerge(), withFiles(files, {}, kFrozenClock));
}

// Makes path a FIFO that a thread of the test feeds with bytes once the run
// opens it.
void feedThroughFifo(const std::string &path, const std::string &bytes) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, and the reader is a program that
  // has not started yet, so this needs its own thread. It is detached because a join would hang if
  // the program ended without opening the FIFO. Path and bytes are captured by copy since the
  // thread outlives this call.
  std::thread([path, bytes] {
    // O_CLOEXEC keeps a program started meanwhile from inheriting the write end, which would hold
    // back the end of file from the reader.
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (write(fd, bytes.data(), bytes.size()) < 0) {}
    // Closing the last write end is what gives the reader its end of file.
    close(fd);
  }).detach();
}

// Builds the inputs and expected records that need more than one step, then the table of cases.
// Transactions are often listed out of key order on purpose. In EveryWarningSkipsItsTransaction
// the change of 300 stands before the change of 200, yet 200 is reported first, and the delete of
// 200 comes after both changes. For two adds of the same number the one that stands first in the
// edited file is taken.
std::vector<MergeCase> mergeCases() {
  ValidatedTransRecord renamed = changeTrans(150);
  setText(renamed.lastName, "Jones");
  // This record goes without touched(): after an add and a change in one run the case expects the
  // same lastUpdated that masterOf gives a record just added.
  PersonnelMasterRecord jones = masterOf(addTrans(150));
  setText(jones.lastName, "Jones");

  ValidatedTransRecord newPhone = changeTrans(100);
  setText(newPhone.telephone, "4165550000");
  // The case that uses this deletes the record after changing it, and so also shows that the
  // delete keeps the new telephone number.
  PersonnelMasterRecord phoned = touched(onFile(100));
  setText(phoned.telephone, "4165550000");

  // A generic lambda, because transaction and master record are different types that share these
  // member names. Using it for both the input and the expected record keeps the two from drifting
  // apart.
  auto changeSome = [](auto record) {
    setText(record.firstName, "Anne");
    record.initial = 'Q';
    record.sex = 'F';
    record.wageCode = '2';
    record.wage = 2500.0f;
    record.provTaxCode = 4;
    return record;
  };
  ValidatedTransRecord fullChange = changeSome(changeTrans(100));
  PersonnelMasterRecord fullyChanged = changeSome(touched(onFile(100)));

  // NaN is unequal to everything, 0.0 included, so it counts as a wage that was given. It is also
  // unequal to itself, so the result can be checked only because the test compares packed bytes
  // and not floats.
  ValidatedTransRecord nanWage = changeTrans(100);
  nanWage.wage = std::nanf("");
  PersonnelMasterRecord nanTaken = touched(onFile(100));
  nanTaken.wage = std::nanf("");

  // A wage of -0.0 equals 0.0 and carries no value; a negative tax code
  // does; a text is empty by its first byte, whatever follows it.
  ValidatedTransRecord signedZeros = changeTrans(100);
  // The sign bit makes the bytes of -0.0f differ from those of 0.0f, so a test for zero bytes
  // would wrongly take this as a wage.
  signedZeros.wage = -0.0f;
  // Tells a test for "not zero" from one for "greater than zero": only the first takes -1.
  signedZeros.fedTaxCode = -1;
  signedZeros.townName[1] = 'x';
  // The tax code is the only field taken from the transaction. Wage and town must still be those
  // of onFile(100).
  PersonnelMasterRecord negativeTaxTaken = touched(onFile(100));
  negativeTaxTaken.fedTaxCode = -1;

  // clang-format off
  return {
      {"FirstRunCreatesTheMasterAndAddsInKeyOrder", std::nullopt, {addTrans(300), addTrans(100), addTrans(200)},
       kCreated + added(100) + added(200) + added(300) + totals(3, 3, 0, 0),
       {masterOf(addTrans(100)), masterOf(addTrans(200)), masterOf(addTrans(300))}},
      {"EveryWarningSkipsItsTransaction",
       std::vector{onFile(100), inactive(onFile(200))},
       {addTrans(100), addTrans(200), changeTrans(300), changeTrans(200), deleteTrans(200), deleteTrans(400)},
       loaded(2) + warning500(100) + warning500(200) + warning502(200) + warningNoMatch(501, 300) + warning502(200) +
           warningNoMatch(503, 400) + totals(6, 0, 0, 0),
       {onFile(100), inactive(onFile(200))}},
      {"SecondAddOfTheSameNumberIsRefused", std::vector<PersonnelMasterRecord>{}, {addTrans(100), addTrans(100, "Other")},
       loaded(0) + added(100) + warning500(100) + totals(2, 1, 0, 0), {masterOf(addTrans(100))}},
      {"AddThenChangeInOneRun", std::nullopt, {renamed, addTrans(150)},
       kCreated + added(150) + updated(150) + totals(2, 1, 1, 0), {jones}},
      {"ChangeThenDeleteInOneRun", std::vector{onFile(100)}, {deleteTrans(100), newPhone},
       loaded(1) + updated(100) + inactivated(100) + totals(2, 0, 1, 1), {inactive(phoned)}},
      {"SecondDeleteFindsTheRecordInactive", std::vector{onFile(100)}, {deleteTrans(100), deleteTrans(100)},
       loaded(1) + inactivated(100) + warning502(100) + totals(2, 0, 0, 1), {inactive(touched(onFile(100)))}},
      {"EmptyChangeFieldsKeepTheMastersValues", std::vector{onFile(100)}, {changeTrans(100)},
       loaded(1) + updated(100) + totals(1, 0, 1, 0), {touched(onFile(100))}},
      {"ChangeTakesTheFieldsItCarries", std::vector{onFile(100)}, {fullChange},
       loaded(1) + updated(100) + totals(1, 0, 1, 0), {fullyChanged}},
      {"NanWageIsTaken", std::vector{onFile(100)}, {nanWage}, loaded(1) + updated(100) + totals(1, 0, 1, 0), {nanTaken}},
      {"SignedZeroWageAndEmptyTextAreNoValues", std::vector{onFile(100)}, {signedZeros},
       loaded(1) + updated(100) + totals(1, 0, 1, 0), {negativeTaxTaken}},
      {"EmptyKeyFileLeavesTheMasterUnchanged", std::vector{onFile(100), onFile(200)}, {},
       loaded(2) + totals(0, 0, 0, 0), {onFile(100), onFile(200)}},
  };
  // clang-format on
}

// googletest finds this through the namespace of MergeCase and prints the name for a failing case
// instead of a dump of its bytes.
void PrintTo(const MergeCase &c, std::ostream *os) { *os << c.name; }

class MergeRun : public testing::TestWithParam<MergeCase> {};

// Runs each case of mergeCases(). The warnings belong to the normal report: a run that skips
// transactions still ends with status 0 and writes nothing to stderr.
TEST_P(MergeRun, ReportAndMasterFile) {
  const MergeCase &c = GetParam();
  ProgramRun run = runMerge(c.master, c.transactions);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kTitle + c.report);
  EXPECT_EQ(run.files["personnelMaster.dat"], packMaster(c.masterAfter));
  EXPECT_EQ(run.err, "");
}

// The lambda names each test after its case, so one can be picked with a filter, for example by
// NanWageIsTaken, and not by an index that shifts when cases are added.
INSTANTIATE_TEST_SUITE_P(Crewmerge, MergeRun, testing::ValuesIn(mergeCases()),
                         [](const testing::TestParamInfo<MergeCase> &info) { return info.param.name; });

// Checks the packed record by position. It has 191 bytes: the status is byte 0, the 182 bytes from
// 1 to 182 must stay as they were, and the last 8, from 183 on, are the new lastUpdated.
TEST(Crewmerge, DeleteChangesOnlyStatusAndLastUpdated) {
  ProgramRun run = runMerge(std::vector{onFile(100)}, {deleteTrans(100)});
  const std::string before = packMaster({onFile(100)});
  const std::string after = run.files["personnelMaster.dat"];
  // This has to be an ASSERT: substr(183) throws on a string shorter than that.
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0], 'i');
  EXPECT_EQ(after.substr(1, 182), before.substr(1, 182));
  // The record from touched() is still active, which does not matter here since only its tail is
  // compared.
  EXPECT_EQ(after.substr(183), packMaster({touched(onFile(100))}).substr(183));
}

// The master holds two whole records of 191 bytes and 100 stray bytes, 482 in all. The add must go
// to offset 382, after the last whole record, and so covers the stray bytes and ends the file at
// 573. The five extra bytes in the key file are less than a key and must not count as a
// transaction.
TEST(Crewmerge, AddAfterATrailingPartialRecordTakesItsPlace) {
  std::map<std::string, std::string> files = {
      {"personnelMaster.dat", packMaster({onFile(100), onFile(200)}) + std::string(100, 'z')},
      {"editedPersonnelTrans.dat", packEdited({addTrans(300)})},
      {"transSK.dat", sortedKeysOf({addTrans(300)}) + "abcde"}};
  ProgramRun run = runProgram(crewmerge(), withFiles(files, {}, kFrozenClock));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kTitle + loaded(2) + added(300) + totals(1, 1, 0, 0));
  EXPECT_EQ(run.files["personnelMaster.dat"], packMaster({onFile(100), onFile(200), masterOf(addTrans(300))}));
}

TEST(Crewmerge, KeyNamingNoRecordOfTheEditedFileEndsWithError110) {
  // Record numbers count from 0 and the edited file has one record, so 1 is the first number past
  // its end, 5 is well past it and -1 lies before it.
  for (int32_t recNo : {1, 5, -1}) {
    std::map<std::string, std::string> files = {{"editedPersonnelTrans.dat", packEdited({addTrans(100)})},
                                                {"transSK.dat", packKey('a', 100, 0) + packKey('a', 200, recNo)}};
    ProgramRun run = runProgram(crewmerge(), withFiles(files));
    EXPECT_EQ(run.status, 110) << recNo;
    EXPECT_EQ(run.out, kTitle + kCreated + added(100) +
                           "\nError 110: Invalid transaction or key file, unable to fetch transaction record number " +
                           std::to_string(recNo) + " for employee 200, process is terminating abnormally . . .\n");
    // Unlike a key that does not match its record, a key without a record does not stop the keys
    // before it: the first add is in the file. Only the size is checked, since this run has no
    // frozen clock and the time stamp varies.
    EXPECT_EQ(run.files["personnelMaster.dat"].size(), 191u) << recNo;
  }
}

// A key is an add, a change or a delete: any other code (a zero byte of a
// file cut, a file of another kind) is the key file's read error, Error
// 101. A key file in memory is refused before anything is applied; one read
// from a pipe at that key, after the keys before it.
TEST(Crewmerge, KeyOfAnotherCodeEndsWithError101) {
  const std::string error101 =
      "\nError 101: There were errors encountered when reading file transSK.dat, the process is terminating "
      "abnormally\n";
  // The capital A shows that the code is matched by case: it is not taken for an add.
  for (char code : {'x', '\0', 'A'}) {
    ValidatedTransRecord odd = addTrans(700);
    // The record gets the same odd code as its key, so that the two agree and the run cannot end
    // with Error 109 for a mismatch instead.
    odd.transCode = code;
    const std::vector<ValidatedTransRecord> edited = {addTrans(300), odd};
    const std::string keys = packKey('a', 300, 0) + packKey(code, 700, 1);
    for (bool piped : {false, true}) {
      // The code is shown as a number, because the zero byte could not be read in a message: x
      // appears as 120.
      SCOPED_TRACE(std::string(piped ? "piped, code " : "in a file, code ") + std::to_string(code));
      ProgramRun run = runProgram(crewmerge(), withFiles(
                                                   {{"personnelMaster.dat", packMaster({onFile(100)})},
                                                    {"editedPersonnelTrans.dat", packEdited(edited)}},
                                                   [keys, piped](const std::string &dir) {
                                                     const std::string path = dir + "/transSK.dat";
                                                     if (!piped) return writeFile(path, keys);
                                                     // The same bytes as in the file case, so a
                                                     // difference in the result comes from the pipe
                                                     // alone. Here the add of 300 is done and reported
                                                     // before the odd key is reached.
                                                     feedThroughFifo(path, keys);
                                                   },
                                                   kFrozenClock));
      EXPECT_EQ(run.status, 101);
      EXPECT_EQ(run.out, kTitle + loaded(1) + (piped ? added(300) : "") + error101);
      EXPECT_EQ(run.files["personnelMaster.dat"],
                packMaster(piped ? std::vector{onFile(100), masterOf(addTrans(300))} : std::vector{onFile(100)}));
    }
  }
}

// The master is created before the keys are checked, so its message stands before the error.
TEST(Crewmerge, KeyWithAnotherEmployeeNumberEndsWithError109) {
  std::map<std::string, std::string> files = {{"editedPersonnelTrans.dat", packEdited({addTrans(100)})},
                                              {"transSK.dat", packKey('a', 101, 0)}};
  ProgramRun run = runProgram(crewmerge(), withFiles(files));
  EXPECT_EQ(run.status, 109);
  EXPECT_EQ(run.out, kTitle + kCreated +
                         "\nError 109: The key file employee number field 101, does not match the edit transaction "
                         "file employee number field 100\n"
                         "The transaction key file transSK.dat or the edited transaction file "
                         "editedPersonnelTrans.dat is invalid. The process is terminating abnormally . . .\n");
}

// A key file built from another edited file: a key whose employee number or
// transaction code differs from its record's ends the run with Error 109
// before any transaction is applied, also when earlier keys fit.
TEST(Crewmerge, KeyFileOfAnotherEditedFileEndsWithError109BeforeAnythingIsWritten) {
  // The two numbers are those the message must show. When only the code differs they are equal,
  // 200 and 200. In the second case the third key says 300 but points to record 1, which is
  // employee 200.
  struct Case {
    const char *name;
    std::string keys;
    int32_t keyEmpNo, transEmpNo;
  } cases[] = {
      {"another code", packKey('a', 100, 0) + packKey('c', 200, 1), 200, 200},
      {"another number after keys that fit", packKey('a', 100, 0) + packKey('a', 200, 1) + packKey('a', 300, 1), 300,
       200},
  };
  for (const Case &c : cases) {
    std::map<std::string, std::string> files = {
        {"editedPersonnelTrans.dat", packEdited({addTrans(100), addTrans(200)})}, {"transSK.dat", c.keys}};
    ProgramRun run = runProgram(crewmerge(), withFiles(files));
    EXPECT_EQ(run.status, 109) << c.name;
    EXPECT_EQ(run.out,
              kTitle + kCreated + "\nError 109: The key file employee number field " + std::to_string(c.keyEmpNo) +
                  ", does not match the edit transaction file employee number field " + std::to_string(c.transEmpNo) +
                  "\nThe transaction key file transSK.dat or the edited transaction file "
                  "editedPersonnelTrans.dat is invalid. The process is terminating abnormally . . .\n")
        << c.name;
    // The master has been created but stays empty, although the first key of each case fits its
    // record.
    EXPECT_EQ(run.files["personnelMaster.dat"], "") << c.name;
  }
}

// A key file that cannot be mapped (a pipe) is not checked ahead: each key
// is checked against its transaction at its turn, so the keys before a
// mismatch are applied; keys that fit give the run of a key file.
TEST(Crewmerge, KeyFileFromAPipeIsCheckedKeyByKey) {
  const std::vector<ValidatedTransRecord> edited = {addTrans(100), addTrans(200), changeTrans(100), deleteTrans(300)};
  const std::string mismatch =
      "\nThe transaction key file transSK.dat or the edited transaction file editedPersonnelTrans.dat is invalid. "
      "The process is terminating abnormally . . .\n";
  // The first case must give the report and master that the same keys would give from an ordinary
  // file. The others stop at the second key, so masterAfter holds just the add of 100.
  struct Case {
    const char *name;
    std::string keys;
    int status;
    std::string report;  // after the title
    std::vector<PersonnelMasterRecord> masterAfter;
  } cases[] = {
      {"keys that fit",
       sortedKeysOf(edited),
       0,
       kCreated + added(100) + added(200) + updated(100) + warningNoMatch(503, 300) + totals(4, 2, 1, 0),
       {masterOf(addTrans(100)), masterOf(addTrans(200))}},
      {"another number after a key that fits",
       packKey('a', 100, 0) + packKey('a', 300, 1),
       109,
       kCreated + added(100) +
           "\nError 109: The key file employee number field 300, does not match the edit transaction file "
           "employee number field 200" +
           mismatch,
       {masterOf(addTrans(100))}},
      {"another code",
       packKey('a', 100, 0) + packKey('c', 200, 1),
       109,
       kCreated + added(100) +
           "\nError 109: The key file employee number field 200, does not match the edit transaction file "
           "employee number field 200" +
           mismatch,
       {masterOf(addTrans(100))}},
  };
  for (const Case &c : cases) {
    const std::string keys = c.keys;
    ProgramRun run =
        runProgram(crewmerge(),
                   withFiles(
                       {{"editedPersonnelTrans.dat", packEdited(edited)}},
                       [keys](const std::string &dir) { feedThroughFifo(dir + "/transSK.dat", keys); }, kFrozenClock));
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.out, kTitle + c.report) << c.name;
    EXPECT_EQ(run.files["personnelMaster.dat"], packMaster(c.masterAfter)) << c.name;
  }
}

// Records reach the file in blocks, yet a write that fails ends the report
// where writing each record at its line would have: the records before the
// first lost one are in the file and reported, nothing after it is. The
// report spans more than one block, and the change that follows the adds is
// not made.
TEST(Crewmerge, RecordThatFindsNoRoomEndsTheReportBeforeItsLine) {
  // There is room for the adds of 2000 to 26999, so 27000 is the first that is lost, with 5000
  // adds still to come.
  const int kAdds = 30000, kRoom = 25000;
  // The change is listed first, but its key sorts behind all the adds. Record 100 must therefore
  // be unchanged at the end.
  std::vector<ValidatedTransRecord> transactions = {changeTrans(100)};
  for (int i = 0; i < kAdds; i++) transactions.push_back(addTrans(2000 + i));
  RunOptions options = withFiles({{"personnelMaster.dat", packMaster({onFile(100), onFile(200)})},
                                  {"editedPersonnelTrans.dat", packEdited(transactions)},
                                  {"transSK.dat", sortedKeysOf(transactions)}},
                                 {}, kFrozenClock);
  // Room for the two records on file and kRoom more. The limit falls exactly between two records,
  // so no part of the lost one can be left in the file.
  options.fileSizeLimit = (2 + kRoom) * MASTER_RECORD_SIZE;
  ProgramRun run = runProgram(crewmerge(), options);
  std::string report = kTitle + loaded(2);
  std::vector<PersonnelMasterRecord> kept = {onFile(100), onFile(200)};
  for (int i = 0; i < kRoom; i++) {
    report += added(2000 + i);
    kept.push_back(masterOf(addTrans(2000 + i)));
  }
  EXPECT_EQ(run.status, 112);
  // Keeps the test honest if the numbers are changed: 25000 lines of 48 or 49 characters make
  // about 1.2 million, above the 1048576 asked for, while 20000 lines would fall short.
  EXPECT_GT(report.size(), 1u << 20);
  EXPECT_EQ(run.out, report +
                         "\nError 112: Unable to write record to file personnelMaster.dat, process is "
                         "terminating abnormally . . .\n");
  EXPECT_EQ(run.files["personnelMaster.dat"], packMaster(kept));
}

TEST(Crewmerge, MissingInputFilesEndTheRunAfterTheMasterIsCreated) {
  // The key file is looked for before the edited file: with both missing the run ends with 104.
  // The second case supplies an empty key file to get as far as 106.
  struct Case {
    std::map<std::string, std::string> files;
    std::string message;
    int status;
  } cases[] = {
      {{}, "file transSK.dat is unknown", 104},
      {{{"transSK.dat", ""}}, "Error 106: file editedPersonnelTrans.dat is unknown", 106},
  };
  for (const Case &c : cases) {
    ProgramRun run = runProgram(crewmerge(), withFiles(c.files));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, kTitle + kCreated + c.message);
    // Looking up an absent name in the map gives an empty string, which the next check would
    // accept. The count shows that the master really was created.
    ASSERT_EQ(run.files.count("personnelMaster.dat"), 1u);
    EXPECT_EQ(run.files["personnelMaster.dat"], "");
  }
}

// A master that is a link to a file not yet there is created through the
// link, as a master that is absent.
TEST(Crewmerge, MasterLinkedToNoFileIsCreatedThroughTheLink) {
  // The link target is relative, so kept.dat lies in the scratch directory beside the link.
  // Finding the record under that name shows that the link was followed and not replaced by a
  // file.
  const std::vector<ValidatedTransRecord> adds = {addTrans(100)};
  ProgramRun run = runProgram(
      crewmerge(),
      withFiles(
          {{"editedPersonnelTrans.dat", packEdited(adds)}, {"transSK.dat", sortedKeysOf(adds)}},
          [](const std::string &d) { symlink("kept.dat", (d + "/personnelMaster.dat").c_str()); }, kFrozenClock));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kTitle + kCreated + added(100) + totals(1, 1, 0, 0));
  EXPECT_EQ(run.files["kept.dat"], packMaster({masterOf(addTrans(100))}));
}

void makeDirectory(const std::string &path) { mkdir(path.c_str(), 0755); }

// Files that exist but cannot be read or opened as the run needs them.
TEST(Crewmerge, UnreadableFilesEndWithTheirErrors) {
  // A directory can be opened but not read, so its error comes after the loading line has begun,
  // while a socket already fails to open. The link into a missing directory cannot be created
  // through, unlike a link whose directory exists. The cases with a bad master have no key file
  // either, yet end with the master's error, as the master is handled first.
  struct Case {
    const char *name;
    std::function<void(const std::string &)> prepare;
    std::string report;
    int status;
  } cases[] = {
      {"master is a directory", [](const std::string &d) { makeDirectory(d + "/personnelMaster.dat"); },
       "\nLoading masterfile key arrays . . .\t\nError 107: There were errors encountered when reading file "
       "personnelMaster.dat, the process is terminating abnormally\n",
       107},
      {"master is a socket", [](const std::string &d) { makeSocket(d + "/personnelMaster.dat"); },
       "Error 103: Unable to open file personnelMaster.dat ", 103},
      {"master cannot be created",
       [](const std::string &d) { symlink("missing/personnelMaster.dat", (d + "/personnelMaster.dat").c_str()); },
       "\nError 118: file personnelMaster.dat is unknown\n", 118},
      {"key file is a directory", [](const std::string &d) { makeDirectory(d + "/transSK.dat"); },
       kCreated + "\nError 101: There were errors encountered when reading file transSK.dat, the process is "
                  "terminating abnormally\n",
       101},
  };
  for (const Case &c : cases) {
    ProgramRun run = runProgram(crewmerge(), withFiles({{"editedPersonnelTrans.dat", ""}}, c.prepare));
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.out, kTitle + c.report) << c.name;
  }
}

// Under a file size limit of 0 no write reaches the master: neither an
// added record nor a rewritten one.
TEST(Crewmerge, RecordsThatDoNotReachTheMasterEndWithError112Or113) {
  // An add that fails gives 112. A change and a delete both rewrite a record in place and share
  // 113. The error follows the loading line directly: no line may claim that a record was added,
  // updated or changed.
  struct Case {
    ValidatedTransRecord transaction;
    std::string report;
    int status;
  } cases[] = {
      {addTrans(300),
       loaded(3) + "\nError 112: Unable to write record to file personnelMaster.dat, process is "
                   "terminating abnormally . . .\n",
       112},
      {changeTrans(200),
       loaded(3) + "\nError 113: Unable to write record to file personnelMaster.dat, process is "
                   "terminating abnormally . . .\n",
       113},
      {deleteTrans(200),
       loaded(3) + "\nError 113: Unable to write record to file personnelMaster.dat, process is "
                   "terminating abnormally . . .\n",
       113},
  };
  for (const Case &c : cases) {
    std::string dir = makeScratchDir();
    writeFile(dir + "/personnelMaster.dat", packMaster({onFile(100), onFile(200), onFile(400)}));
    writeFile(dir + "/editedPersonnelTrans.dat", packEdited({c.transaction}));
    writeFile(dir + "/transSK.dat", sortedKeysOf({c.transaction}));
    // The input files are written before the limit applies. Ignoring SIGXFSZ, which carries over
    // to the program that the shell starts, makes a write past the limit return an error;
    // otherwise the signal would end the program before it could report anything.
    ProgramRun run = runInDir(dir, limitedProgram(dir, crewmerge(), "trap '' XFSZ\nulimit -f 0"));
    removeScratchDir(dir);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, kTitle + c.report);
  }
}

// Reads the dynamic section of the built program, which names the shared libraries it needs, and
// checks that none of them is a libQuill.
TEST(Crewmerge, LinksNothingOfTheSuite) {
  FILE *pipe = popen(("readelf -d " + crewmerge()).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string dynamic;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) dynamic.append(buffer, n);
  // A nonzero status means that readelf failed or is not installed, and its output then proves
  // nothing.
  EXPECT_EQ(pclose(pipe), 0);
  // Guards the check below, which empty output would pass as well: a dynamically linked program
  // must at least name libc.
  EXPECT_NE(dynamic.find("libc.so"), std::string::npos);
  EXPECT_EQ(dynamic.find("libQuill"), std::string::npos);
}

}  // namespace
