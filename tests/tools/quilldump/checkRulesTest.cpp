// SPDX-License-Identifier: MIT
// --check: nothing on clean files, one line per broken rule.
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "dumpFixtures.h"
#include "personnelFixtures.h"

namespace {

using namespace quilltest;

// Feeds quilldump --check with files built in memory and compares what it prints, byte for byte,
// with the expected problem lines. The tests go through check(), which writes a map of file names
// and contents, names those files on the command line and runs on a frozen clock. One batch that
// keeps the rules must print nothing; a table of files that break one rule must give one line
// apiece. The remaining tests cover rules that span two files or two fields, and text lines with
// several faults. This transaction line is the valid base that several of them extend or alter.
const char kTransLine[] =
    "a,101,Smith,J,John,12 Main Street,Halifax,NS,B3H1A1,9025551234,19800131,m,s,20200301,1,20.50,1,2";

// On the frozen clock (day 73 of 2026) the pay period before the current one is 9.
std::map<std::string, std::string> cleanBatch() {
  // The files have to agree with each other: the key file is built from the same three
  // transactions as the edited file, so its record numbers and codes match. Several values sit on
  // a limit that must still pass: employee number 1000, inventory number 99999999, quantity
  // INT32_MAX and unit 99999. The work order with blanks around it and the empty description must
  // pass too.
  return {
      {"personnelTransactions.txt", std::string(kTransLine) + "\nd,102\n"},
      {"editedPersonnelTrans.dat", packEdited({addTrans(102), changeTrans(101), deleteTrans(102)})},
      {"transSK.dat", sortedKeysOf({addTrans(102), changeTrans(101), deleteTrans(102)})},
      {"personnelMaster.dat", packMaster({onFile(101), masterOf(addTrans(102))})},
      {"timeSheets.txt", "101,20260001,9,7.5\n1000, 20160001 ,9,60\n"},
      {"validTimeSheets.dat", packTimeSheet(101, "20260001", 9, 7.5f, kFrozenSeconds)},
      {"invData.dat",
       packInventory(1001, "Widget 2.5 mm", 12, 2.25f, 1) + packInventory(99999999, "", INT32_MAX, 3.4e38f, 99999)},
  };
}

// Runs --check over the given files in a scratch directory. The clock is frozen because the time
// sheets carry pay period 9, which is judged against the current date; on the real clock the clean
// batch would stop being clean.
ProgramRun check(const std::map<std::string, std::string> &files) {
  std::vector<std::string> arguments = {"--check"};
  // A std::map is walked in name order, so the files are named in that order however the caller
  // wrote them. Expected output for several files has to follow it.
  for (const auto &entry : files) arguments.push_back(entry.first);
  return runDump(arguments, files, kFrozenClock);
}

// Clean input means status 0 and silence on both streams, so a stray notice would fail here as
// surely as a false problem.
TEST(QuilldumpCheck, CleanBatchPrintsNothing) {
  ProgramRun run = check(cleanBatch());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// One broken file and the line it must draw. The rule is just a label for the failure trace. The
// file name matters, because quilldump picks the format by it, and line is kept without its
// newline, which the test adds.
struct RuleCase {
  const char *rule;
  std::string file;
  std::string bytes;
  std::string line;
};

// Gives a valid master record with one change applied. The parameter is a plain function pointer,
// so the lambdas passed in cannot capture anything; each of them carries its own value.
PersonnelMasterRecord master(void (*change)(PersonnelMasterRecord &)) {
  PersonnelMasterRecord record = onFile(101);
  change(record);
  return record;
}

// Does the same for an edited transaction, starting from the valid add of employee 101.
ValidatedTransRecord edited(void (*change)(ValidatedTransRecord &)) {
  ValidatedTransRecord record = addTrans(101);
  change(record);
  return record;
}

// Each entry must break exactly one rule and keep the others, since the test compares the whole
// output with a single line. When a rule is added to --check, the other entries here have to
// satisfy it, or they will print a second line.
std::vector<RuleCase> ruleCases() {
  // A valid record of 42 bytes that two cases reuse. With "12345" behind it the file has 47 bytes,
  // so 5 are left over and are reported as record 2. Placed before and after number 7, it is a
  // duplicate found in record 3 that points back to record 1.
  const std::string inv = packInventory(1001, "Widget", 1, 1, 1);
  return {
      {"whole records", "invData.dat", inv + "12345",
       "invData.dat: record 2: size: 5 bytes at the end are no whole record of 42 bytes"},
      {"terminated text", "invData.dat", packInventory(1001, "abcdefghijklmnopqrstuvwxyz", 1, 1, 1),
       "invData.dat: record 1: description: no zero byte ends the text within its 26 bytes"},
      {"no control byte", "personnelMaster.dat",
       packMaster({master([](PersonnelMasterRecord &r) { setText(r.lastName, "Sm\x1bith"); })}),
       "personnelMaster.dat: record 1: lastName: holds the control byte 0x1b"},
      {"transaction code", "editedPersonnelTrans.dat",
       packEdited({edited([](ValidatedTransRecord &r) { r.transCode = 'x'; })}),
       "editedPersonnelTrans.dat: record 1: transCode: 'x' is none of acd"},
      {"status", "personnelMaster.dat", packMaster({master([](PersonnelMasterRecord &r) { r.status = 0; })}),
       "personnelMaster.dat: record 1: status: 0x00 is none of ai"},
      {"wage code", "editedPersonnelTrans.dat", packEdited({edited([](ValidatedTransRecord &r) { r.wageCode = '3'; })}),
       "editedPersonnelTrans.dat: record 1: wageCode: '3' is none of 12 (or empty)"},
      {"sex", "personnelMaster.dat", packMaster({master([](PersonnelMasterRecord &r) { r.sex = 'x'; })}),
       "personnelMaster.dat: record 1: sex: 'x' is none of mfMF (or empty)"},
      {"marital status", "editedPersonnelTrans.dat",
       packEdited({edited([](ValidatedTransRecord &r) { r.maritalStatus = 'f'; })}),
       "editedPersonnelTrans.dat: record 1: maritalStatus: 'f' is none of msMS (or empty)"},
      {"federal tax code", "personnelMaster.dat",
       packMaster({master([](PersonnelMasterRecord &r) { r.fedTaxCode = 5; })}),
       "personnelMaster.dat: record 1: fedTaxCode: 5 is not 1 to 4 (or 0)"},
      {"provincial tax code", "editedPersonnelTrans.dat",
       packEdited({edited([](ValidatedTransRecord &r) { r.provTaxCode = -1; })}),
       "editedPersonnelTrans.dat: record 1: provTaxCode: -1 is not 1 to 4 (or 0)"},
      {"birth date", "editedPersonnelTrans.dat",
       packEdited({edited([](ValidatedTransRecord &r) { setText(r.birthDate, "20230229"); })}),
       "editedPersonnelTrans.dat: record 1: birthDate: \"20230229\" is no calendar date yyyymmdd"},
      {"employment date", "personnelMaster.dat",
       packMaster({master([](PersonnelMasterRecord &r) { setText(r.employmentDate, "2020031"); })}),
       "personnelMaster.dat: record 1: employmentDate: \"2020031\" is no calendar date yyyymmdd"},
      {"termination date", "personnelMaster.dat",
       packMaster({master([](PersonnelMasterRecord &r) { setText(r.terminationDate, "20251331"); })}),
       "personnelMaster.dat: record 1: terminationDate: \"20251331\" is no calendar date yyyymmdd"},
      {"employee number", "validTimeSheets.dat", packTimeSheet(99, "20260001", 9, 7.5f, kFrozenSeconds),
       "validTimeSheets.dat: record 1: empNo: 99 is not 100 to 1000"},
      {"employee number once", "personnelMaster.dat", packMaster({onFile(101), onFile(102), onFile(101)}),
       "personnelMaster.dat: record 3: empNo: 101 occurs again, first in record 1"},
      // What stockpad's save accepts: non-zero numbers of the form's digits, a finite cost.
      {"inventory number not 0", "invData.dat", packInventory(0, "Widget", 1, 1, 1),
       "invData.dat: record 1: invNo: 0 is not 1 to 99999999"},
      {"inventory number of 8 digits", "invData.dat", packInventory(100000000, "Widget", 1, 1, 1),
       "invData.dat: record 1: invNo: 100000000 is not 1 to 99999999"},
      {"inventory number without a minus", "invData.dat", packInventory(-5, "Widget", 1, 1, 1),
       "invData.dat: record 1: invNo: -5 is not 1 to 99999999"},
      {"quantity not 0", "invData.dat", packInventory(1, "Widget", 0, 1, 1),
       "invData.dat: record 1: quantity: 0 is not 1 to 2147483647"},
      {"quantity without a minus", "invData.dat", packInventory(1, "Widget", -3, 1, 1),
       "invData.dat: record 1: quantity: -3 is not 1 to 2147483647"},
      {"cost not 0", "invData.dat", packInventory(1, "Widget", 1, 0.0f, 1),
       "invData.dat: record 1: cost: 0 is no finite number above 0"},
      {"cost a number", "invData.dat", packInventory(1, "Widget", 1, NAN, 1),
       "invData.dat: record 1: cost: nan is no finite number above 0"},
      {"cost finite", "invData.dat", packInventory(1, "Widget", 1, INFINITY, 1),
       "invData.dat: record 1: cost: inf is no finite number above 0"},
      {"cost without a minus", "invData.dat", packInventory(1, "Widget", 1, -0.5f, 1),
       "invData.dat: record 1: cost: -0.5 is no finite number above 0"},
      {"unit not 0", "invData.dat", packInventory(1, "Widget", 1, 1, 0),
       "invData.dat: record 1: unit: 0 is not 1 to 99999"},
      {"unit of 5 digits", "invData.dat", packInventory(1, "Widget", 1, 1, 100000),
       "invData.dat: record 1: unit: 100000 is not 1 to 99999"},
      {"description as typed", "invData.dat", packInventory(1, "Wid-get", 1, 1, 1),
       "invData.dat: record 1: description: holds the byte 0x2d, which the form cannot type (letters, digits, "
       "blanks and full stops)"},
      {"description as typed", "invData.dat", packInventory(1, "Caf\xc3\xa9", 1, 1, 1),
       "invData.dat: record 1: description: holds the byte 0xc3, which the form cannot type (letters, digits, "
       "blanks and full stops)"},
      {"UTF-8", "personnelMaster.dat", packMaster({master([](PersonnelMasterRecord &r) {
         // The literal is split because a hex escape takes in every hex digit that follows:
         // unsplit, the a of "al" would become part of the escape. The bad byte comes after the
         // five letters of Montr, hence byte 6. In the text input below, the position counts from
         // the start of the line instead: 34 bytes stand before Montr, so the same byte is number
         // 40.
         setText(r.townName,
                 "Montr\xe9"
                 "al");
       })}),
       "personnelMaster.dat: record 1: townName: is not valid UTF-8: byte 6 is 0xe9"},
      {"UTF-8 of a text input", "personnelTransactions.txt",
       "a,101,Smith,J,John,12 Main Street,Montr\xe9"
       "al,QC,H3H1A1,5145551234,19800131,m,s,20200301,1,20.50,1,2\n",
       "personnelTransactions.txt: record 1: Town Name: is not valid UTF-8: byte 40 of the line is 0xe9"},
      {"inventory number once", "invData.dat", inv + packInventory(7, "", 1, 1, 1) + inv,
       "invData.dat: record 3: invNo: 1001 occurs again, first in record 1"},
      {"key order", "transSK.dat", packKey('c', 100, 0) + packKey('a', 200, 1),
       "transSK.dat: record 2: transCode: out of key order"},
      {"key order within a code", "transSK.dat", packKey('a', 200, 0) + packKey('a', 100, 1),
       "transSK.dat: record 2: empNo: out of key order"},
      {"text input", "personnelTransactions.txt", std::string(kTransLine) + "\nd,99\n",
       "personnelTransactions.txt: record 2: Employee Number: Employee Number is invalid1"},
      {"text input", "timeSheets.txt", "101,20260001,9,7.5\n101,20260001,9,7.25\n",
       "timeSheets.txt: record 2: Hours Worked: Hours Worked must be within half hour increments."},
  };
}

// Runs the table one file at a time, so no entry can be affected by a neighbour.
TEST(QuilldumpCheck, EachBrokenRuleIsOneLine) {
  for (const RuleCase &c : ruleCases()) {
    // Without the trace a failure would not tell which entry it came from, as they share the
    // assertions below.
    SCOPED_TRACE(c.rule);
    ProgramRun run = check({{c.file, c.bytes}});
    // Status 1 stands for problems found. They are the result of --check and so go to standard
    // output, which leaves the error stream empty.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.line + "\n");
    EXPECT_EQ(run.err, "");
  }
}

// The edited file beside the key file: each key names one of its records.
TEST(QuilldumpCheck, KeysNameRecordsOfTheEditedFile) {
  // Record numbers in the keys count from 0, while the problem lines count records from 1. So
  // recNo 0 is the add of 101 and recNo 1 is the change of 102.
  const std::string editedFile = packEdited({addTrans(101), changeTrans(102)});
  // The first key is right. The second has the wrong code for recNo 1. The third differs from
  // recNo 0 in both code and number and draws two lines. The fourth asks for recNo 2 of a file
  // whose last one is 1. The keys themselves are in order, so no key order line mixes in.
  ProgramRun run = check(
      {{"editedPersonnelTrans.dat", editedFile},
       {"transSK.dat", packKey('a', 101, 0) + packKey('a', 102, 1) + packKey('c', 102, 0) + packKey('d', 103, 2)}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "transSK.dat: record 2: transCode: 'a', but recNo 1 of editedPersonnelTrans.dat holds 'c'\n"
            "transSK.dat: record 3: transCode: 'c', but recNo 0 of editedPersonnelTrans.dat holds 'a'\n"
            "transSK.dat: record 3: empNo: 102, but recNo 0 of editedPersonnelTrans.dat holds 101\n"
            "transSK.dat: record 4: recNo: 2 names no record of editedPersonnelTrans.dat, which holds 2\n");
  // Without the edited file only the keys themselves are checked.
  EXPECT_EQ(check({{"transSK.dat", packKey('a', 101, 0) + packKey('d', 103, 7)}}).out, "");
}

// Every line the edit rejects, with every message the edit prints for it.
TEST(QuilldumpCheck, TextInputsDrawTheEditsOwnMessages) {
  // Record 1 is valid, so the faults start at record 2. An unknown code gives one line for the
  // record and nothing about its fields. In record 3 the ZZ is the eighth field, the province.
  // Record 4 has a bad last field and a nineteenth one after it, so it draws two lines, the field
  // before the line. Record 5 has 130 characters where 127 are allowed.
  const std::string transactions = std::string(kTransLine) +
                                   "\n"
                                   "x,101\n"
                                   "c,101,,,,,,ZZ,,,,,,,1,,,\n"
                                   "c,101,,,,,,,,,,,,,,,, 9,extra\n" +
                                   std::string(130, 'a') + "\n";
  ProgramRun run = check({{"personnelTransactions.txt", transactions}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "personnelTransactions.txt: record 2: line: *****Invalid Transaction code: record will be skipped.*****\n"
            "personnelTransactions.txt: record 3: Province: Province is invalid\n"
            "personnelTransactions.txt: record 4: Provincial Tax Code: 1 Provincial Tax Code is invalid\n"
            "personnelTransactions.txt: record 4: line: *****An extra field was found in the employee transaction "
            "record. The extra field is ignored.*****\n"
            "personnelTransactions.txt: record 5: line: record is longer than 127 characters\n");
  // Three faults in one time sheet give three lines in field order: a letter in the number, a work
  // order of seven characters and an empty pay period. The hours are valid and stay unmentioned.
  ProgramRun sheets = check({{"timeSheets.txt", "10a,2026001,,7.5\n"}});
  EXPECT_EQ(sheets.out,
            "timeSheets.txt: record 1: Employee Number: some of the characters are not numbers.\n"
            "timeSheets.txt: record 1: Work Order: Work Order must be exactly eight characters: yyyynnnn (year + "
            "project number).\n"
            "timeSheets.txt: record 1: Pay Period: Pay Period is missing\n");
}

// A NUL byte makes the line an invalid record to the edit, also where the
// field it stands in would pass.
TEST(QuilldumpCheck, TextLineHoldingANulByteIsAProblem) {
  using namespace std::string_literals;
  // The s suffix builds the string from its full length; made from a plain char pointer it would
  // end at the first NUL. The literal is split before the 1 because \01 would be read as one octal
  // escape. Record 1 has its NUL behind a complete number and draws only the line about the NUL,
  // whereas record 2 has it inside the number and the field is reported as well.
  ProgramRun run = check({{"personnelTransactions.txt",
                           "d,101\0\nd,10\0"s
                           "1\n"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "personnelTransactions.txt: record 1: line: record holds a NUL byte\n"
            "personnelTransactions.txt: record 2: line: record holds a NUL byte\n"
            "personnelTransactions.txt: record 2: Employee Number: Employee Number is invalid\n");
  // Here the NUL cuts into the hours, so the record gets its own line first and then the message
  // for the field.
  ProgramRun sheets = check({{"timeSheets.txt", "101,20260001,9,7\0.5\n"s}});
  EXPECT_EQ(sheets.out,
            "timeSheets.txt: record 1: line: record holds a NUL byte\n"
            "timeSheets.txt: record 1: Hours Worked: some characters are not numbers.\n");
}

// Both fields are acceptable alone: 1 is a known wage code and 40.00 is a well-formed wage. Just
// the pair is refused, and the problem is booked under the wage code.
TEST(QuilldumpCheck, WageOutsideItsCodesBoundsIsTheCrossCheck) {
  std::string line = kTransLine;
  // The 7 is the length of ",20.50,". Searching with both commas matches the whole field, and if
  // the base line ever lost that wage, replace would throw on npos instead of leaving the line
  // unchanged.
  line.replace(line.find(",20.50,"), 7, ",40.00,");
  EXPECT_EQ(check({{"personnelTransactions.txt", line + "\n"}}).out,
            "personnelTransactions.txt: record 1: Wage Code: wage is invalid for the given wage code\n");
}

}  // namespace
