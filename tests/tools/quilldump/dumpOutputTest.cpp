// SPDX-License-Identifier: MIT
// The records of every binary format as CSV and JSON Lines, byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dumpFixtures.h"
#include "personnelFixtures.h"

namespace {

using namespace quilltest;

// Compares quilldump's CSV, JSON Lines and raw output with expected text, byte for byte. Records
// are packed by the fixtures, written as input files and dumped. The table of these cases covers
// each binary format once in both outputs, and the tests after it take up what is easy to get
// wrong: quoting, bytes that are not UTF-8, float digits, dates, time stamps, torn files, several
// files in one stream and standard input. Where exact text matters less than its meaning, the
// output is read back with strtof or Python instead.
struct FormatCase {
  const char *file;
  std::string bytes;
  std::string csv;
  std::string json;
};

// The record is taken by value, so the caller's record keeps its status.
PersonnelMasterRecord inactive(PersonnelMasterRecord record) {
  record.status = 'i';
  return record;
}

// The columns that the edited file and the master file share. Each format puts its own columns in
// front and behind, so a change here shifts both expected headers.
const std::string kPersonnelHeader =
    "empNo,lastName,initial,firstName,streetAddress,townName,province,postalCode,telephone,birthDate,sex,"
    "maritalStatus,employmentDate,wageCode,wage,fedTaxCode,provTaxCode";
// The shared fields of employee 101 as JSON, without braces so that each format can add its own.
// The stored wage of 20.50 appears as 20.5, and the dates stored as yyyymmdd get hyphens.
const std::string kSmithJson =
    "\"empNo\":101,\"lastName\":\"Smith\",\"initial\":\"J\",\"firstName\":\"John\",\"streetAddress\":\"12 Main "
    "Street\",\"townName\":\"Halifax\",\"province\":\"NS\",\"postalCode\":\"B3H1A1\",\"telephone\":\"9025551234\","
    "\"birthDate\":\"1980-01-31\",\"sex\":\"m\",\"maritalStatus\":\"s\",\"employmentDate\":\"2020-03-01\","
    "\"wageCode\":\"1\",\"wage\":20.5,\"fedTaxCode\":1,\"provTaxCode\":2";

// Besides a full record, the table has a delete whose other fields are empty: its texts come out
// empty, but its wage and tax codes as 0. The inventory record with negative numbers shows that
// dumping prints what is stored and applies none of the rules of --check.
std::vector<FormatCase> formatCases() {
  return {
      {"editedPersonnelTrans.dat", packEdited({addTrans(101), deleteTrans(102)}),
       "transCode," + kPersonnelHeader + ",editTime,editTimeUtc\n" +
           "a,101,Smith,J,John,12 Main Street,Halifax,NS,B3H1A1,9025551234,1980-01-31,m,s,2020-03-01,1,20.5,1,2,"
           "1700000000,2023-11-14T22:13:20Z\n"
           "d,102,,,,,,,,,,,,,,0,0,0,1700000000,2023-11-14T22:13:20Z\n",
       "{\"transCode\":\"a\"," + kSmithJson + ",\"editTime\":1700000000,\"editTimeUtc\":\"2023-11-14T22:13:20Z\"}\n" +
           "{\"transCode\":\"d\",\"empNo\":102,\"lastName\":\"\",\"initial\":\"\",\"firstName\":\"\","
           "\"streetAddress\":\"\",\"townName\":\"\",\"province\":\"\",\"postalCode\":\"\",\"telephone\":\"\","
           "\"birthDate\":\"\",\"sex\":\"\",\"maritalStatus\":\"\",\"employmentDate\":\"\",\"wageCode\":\"\","
           "\"wage\":0,\"fedTaxCode\":0,\"provTaxCode\":0,\"editTime\":1700000000,"
           "\"editTimeUtc\":\"2023-11-14T22:13:20Z\"}\n"},
      {"transSK.dat", packKey('a', 101, 1) + packKey('d', 102, 0), "transCode,empNo,recNo\na,101,1\nd,102,0\n",
       "{\"transCode\":\"a\",\"empNo\":101,\"recNo\":1}\n{\"transCode\":\"d\",\"empNo\":102,\"recNo\":0}\n"},
      {"personnelMaster.dat", packMaster({inactive(onFile(101))}),
       "status," + kPersonnelHeader +
           ",accVac,ytdVac,ytdGross,ytdFedTax,ytdProvTax,ytdPension,terminationDate,lastUpdated,lastUpdatedUtc\n"
           "i,101,Smith,J,John,12 Main Street,Halifax,NS,B3H1A1,9025551234,1980-01-31,m,s,2020-03-01,1,20.5,1,2,"
           "5,2,1234.5,100.25,50.5,12,2025-12-31,1600000000,2020-09-13T12:26:40Z\n",
       "{\"status\":\"i\"," + kSmithJson +
           ",\"accVac\":5,\"ytdVac\":2,\"ytdGross\":1234.5,\"ytdFedTax\":100.25,\"ytdProvTax\":50.5,"
           "\"ytdPension\":12,\"terminationDate\":\"2025-12-31\",\"lastUpdated\":1600000000,"
           "\"lastUpdatedUtc\":\"2020-09-13T12:26:40Z\"}\n"},
      {"validTimeSheets.dat", packTimeSheet(101, "20260001", 9, 7.5f, kFrozenSeconds),
       "empNo,workOrder,payPeriod,hoursWorked,editTime,editTimeUtc\n101,20260001,9,7.5,1773576000,"
       "2026-03-15T12:00:00Z\n",
       "{\"empNo\":101,\"workOrder\":\"20260001\",\"payPeriod\":9,\"hoursWorked\":7.5,\"editTime\":1773576000,"
       "\"editTimeUtc\":\"2026-03-15T12:00:00Z\"}\n"},
      {"invData.dat", packInventory(1001, "Widget", 12, 2.25f, 1) + packInventory(-7, "", -1, -0.5f, 3),
       "invNo,description,quantity,cost,unit\n1001,Widget,12,2.25,1\n-7,,-1,-0.5,3\n",
       "{\"invNo\":1001,\"description\":\"Widget\",\"quantity\":12,\"cost\":2.25,\"unit\":1}\n"
       "{\"invNo\":-7,\"description\":\"\",\"quantity\":-1,\"cost\":-0.5,\"unit\":3}\n"},
  };
}

TEST(QuilldumpOutput, EveryBinaryFormatAsCsvAndJson) {
  for (const FormatCase &c : formatCases()) {
    SCOPED_TRACE(c.file);
    for (const char *option : {"--csv", "--json"}) {
      // The option is a char pointer, so strcmp is needed to compare its text rather than its
      // address.
      const bool json = strcmp(option, "--json") == 0;
      ProgramRun run = runDump({option, c.file}, {{c.file, c.bytes}});
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, json ? c.json : c.csv);
      EXPECT_EQ(run.err, "");
    }
    // Without an option the output must equal that of --csv.
    EXPECT_EQ(runDump({c.file}, {{c.file, c.bytes}}).out, c.csv) << "CSV is the default";
  }
}

TEST(QuilldumpOutput, TextsAreQuotedInCsvAndEscapedInJson) {
  // Record 1 has a comma, quotes and an escape byte, record 2 a valid UTF-8 letter and a stray
  // 0xe8, record 3 a line break and a backslash. The first literal is split after \x1b because the
  // c that follows is itself a hex digit.
  const std::string inventory = packInventory(1,
                                              "a,\"b\"\x1b"
                                              "c",
                                              1, 1, 1) +
                                packInventory(2, "Caf\xc3\xa9 cr\xe8me", 1, 1, 1) +
                                packInventory(3, "line\r\nend\\", 1, 1, 1);
  ProgramRun csv = runDump({"invData.dat"}, {{"invData.dat", inventory}});
  // CSV changes nothing but the quoting: a text with a comma, quote or line break is put in quotes
  // and its own quotes are doubled. The escape byte, the stray 0xe8 and the backslash go through
  // as stored.
  EXPECT_EQ(csv.out,
            "invNo,description,quantity,cost,unit\n"
            "1,\"a,\"\"b\"\"\x1b"
            "c\",1,1,1\n"
            "2,Caf\xc3\xa9 cr\xe8me,1,1,1\n"
            "3,\"line\r\nend\\\",1,1,1\n");
  ProgramRun json = runDump({"--json", "invData.dat"}, {{"invData.dat", inventory}});
  EXPECT_EQ(json.out,
            "{\"invNo\":1,\"description\":\"a,\\\"b\\\"\\u001bc\",\"quantity\":1,\"cost\":1,\"unit\":1}\n"
            "{\"invNo\":2,\"description\":\"Caf\xc3\xa9 cr\\udce8me\",\"quantity\":1,\"cost\":1,\"unit\":1}\n"
            "{\"invNo\":3,\"description\":\"line\\u000d\\u000aend\\\\\",\"quantity\":1,\"cost\":1,\"unit\":1}\n");
}

// A byte that is no part of valid UTF-8 comes out as a lone surrogate, so
// that a stored 0xE9 and a stored UTF-8 "é" differ and Python's
// surrogateescape gives every byte back.
TEST(QuilldumpOutput, JsonTextsGiveTheirBytesBack) {
  // In order: a valid letter, the same letter as a single Latin-1 byte, two bytes that never occur
  // in UTF-8, a sequence cut short, an encoded surrogate, which UTF-8 forbids, followed by a
  // letter, and two control bytes.
  const std::string texts[] = {"Caf\xc3\xa9", "Caf\xe9", "\xff\xfe", "\xc3", "\xed\xa0\x80x", "\x1b\x7f"};
  std::string inventory;
  for (const std::string &text : texts) inventory += packInventory(1, text.c_str(), 1, 1, 1);
  const std::string dir = makeScratchDir();
  writeFile(dir + "/invData.dat", inventory);
  // Python parses each line as JSON and encodes the description with surrogateescape, which turns
  // the lone surrogates back into single bytes. Printing hex keeps the comparison independent of
  // the terminal's or the shell's encoding.
  const std::string hex = outputOf("cd '" + dir + "' && '" + quilldump() +
                                   "' --json invData.dat | python3 -c \"import json, sys\n"
                                   "for line in sys.stdin: print(json.loads(line)['description']"
                                   ".encode('utf-8', 'surrogateescape').hex())\"");
  removeScratchDir(dir);
  std::string expected;
  for (const std::string &text : texts) {
    // The bytes are read as unsigned char. A signed char holding 0xe9 would be widened to a
    // negative int and print as ffffffe9, which does not fit the two digits.
    for (unsigned char c : text) {
      char digits[3];
      snprintf(digits, sizeof digits, "%02x", c);
      expected += digits;
    }
    // print ends each line in Python with a newline, so the expected text gets one after each
    // description.
    expected += "\n";
  }
  EXPECT_EQ(hex, expected);
}

TEST(QuilldumpOutput, FloatsReadBackToTheSameValue) {
  // Covers values with and without an exact binary form, 2 to the power of 24, where floats stop
  // holding every integer, and the largest and the smallest normal float.
  const float values[] = {22.5f, 0.1f, 1e-7f, 16777216.0f, 3.4028235e38f, 1.17549435e-38f, 123.456f};
  std::string inventory;
  for (float value : values) inventory += packInventory(1, "x", 1, value, 1);
  ProgramRun run = runDump({"invData.dat"}, {{"invData.dat", inventory}});
  ASSERT_EQ(run.status, 0);
  // Steps over the header row to the start of the first record.
  size_t at = run.out.find('\n') + 1;
  for (float value : values) {
    // invNo,description,quantity,cost,unit: the cost is the fourth value.
    const std::string row = run.out.substr(at, run.out.find('\n', at) - at);
    at += row.size() + 1;
    // The text "1,x,1," before the cost is six characters long, and the last comma stands before
    // the unit. In "1,x,1,22.5,1" that comma is at 10, so four characters from 6 on give 22.5.
    const std::string cost = row.substr(6, row.rfind(',') - 6);
    // Exact equality is meant here: the printed digits have to lead back to the very same float.
    EXPECT_EQ(strtof(cost.c_str(), nullptr), value) << row;
  }
  // Reading back would also succeed with surplus digits, so this checks that 0.1 is printed as 0.1
  // and not as 0.100000001.
  EXPECT_NE(run.out.find("\n1,x,1,22.5,1\n1,x,1,0.1,1\n"), std::string::npos);
}

TEST(QuilldumpOutput, TornLastRecordIsReportedAfterTheWholeRecords) {
  // Two whole records take 84 bytes, and the 10 bytes behind them are the start of a third.
  const std::string inventory = packInventory(1, "a", 1, 1, 1) + packInventory(2, "b", 1, 1, 1) + "0123456789";
  ProgramRun run = runDump({"--json", "invData.dat"}, {{"invData.dat", inventory}});
  // The torn end gives status 1, but the whole records are still printed. Unlike under --check,
  // the message goes to the error stream, so standard output holds nothing but records.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "{\"invNo\":1,\"description\":\"a\",\"quantity\":1,\"cost\":1,\"unit\":1}\n"
            "{\"invNo\":2,\"description\":\"b\",\"quantity\":1,\"cost\":1,\"unit\":1}\n");
  EXPECT_EQ(run.err, "quilldump: invData.dat: record 3: size: 10 bytes at the end are no whole record of 42 bytes\n");
}

// The name keys.backup tells nothing about the format, so it has to come from --format. Both
// spellings, with a blank and with an equals sign, must give the same output.
TEST(QuilldumpOutput, FormatOptionReadsARenamedFile) {
  const std::string keys = packKey('c', 300, 0);
  ProgramRun run = runDump({"--format", "transSK.dat", "keys.backup"}, {{"keys.backup", keys}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "transCode,empNo,recNo\nc,300,0\n");
  EXPECT_EQ(runDump({"--format=transSK.dat", "keys.backup"}, {{"keys.backup", keys}}).out, run.out);
}

TEST(QuilldumpOutput, TimeStampsOutsideTheIsoYearsHaveNoUtcText) {
  // The largest 64-bit time lies far beyond year 9999, so its UTC column stays empty while the
  // number itself is kept. The second before 1970 is still an ordinary date and shows that
  // negative times are converted.
  ProgramRun run =
      runDump({"validTimeSheets.dat"}, {{"validTimeSheets.dat", packTimeSheet(101, "20260001", 9, 1, INT64_MAX) +
                                                                    packTimeSheet(101, "20260001", 9, 1, -1)}});
  EXPECT_EQ(run.out,
            "empNo,workOrder,payPeriod,hoursWorked,editTime,editTimeUtc\n"
            "101,20260001,9,1,9223372036854775807,\n"
            "101,20260001,9,1,-1,1969-12-31T23:59:59Z\n");
}

// Time stamps past 2038 (where a 32-bit time_t wraps) keep their dates.
TEST(QuilldumpOutput, TimeStampsAfter2038KeepTheirDates) {
  // 2147483648 is 2 to the power of 31, the first second that a signed 32-bit time cannot hold.
  // The other value is the start of the year 2100.
  ProgramRun run = runDump({"validTimeSheets.dat"},
                           {{"validTimeSheets.dat", packTimeSheet(101, "20260001", 9, 1, INT64_C(2147483648)) +
                                                        packTimeSheet(101, "20260001", 9, 1, INT64_C(4102444800))}});
  EXPECT_EQ(run.out,
            "empNo,workOrder,payPeriod,hoursWorked,editTime,editTimeUtc\n"
            "101,20260001,9,1,2147483648,2038-01-19T03:14:08Z\n"
            "101,20260001,9,1,4102444800,2100-01-01T00:00:00Z\n");
}

// A date yyyymmdd comes out as YYYY-MM-DD, an empty one empty, any other
// text as stored; --raw gives every date as stored.
TEST(QuilldumpOutput, DatesAreIsoUnlessRaw) {
  PersonnelMasterRecord odd = masterOf(addTrans(101));
  // Seven characters are no date yyyymmdd, so this text must come out unchanged in every mode,
  // next to an employment date that is converted.
  setText(odd.birthDate, "2020031");
  const std::string master = packMaster({odd});
  // birthDate, employmentDate and terminationDate (empty) in each output.
  struct {
    // Each fragment is looked up within the output, so it has to run from one date to the next
    // without a gap. The CSV ones reach from the birth date to lastUpdated and show the empty
    // termination date as two commas in a row.
    const char *option;
    std::string dates;
  } cases[] = {
      {"--csv", "2020031,m,s,2020-03-01,1,20.5,1,2,0,0,0,0,0,0,,1773576000"},
      {"--raw", "2020031,m,s,20200301,1,20.5,1,2,0,0,0,0,0,0,,1773576000"},
      {"--json", "\"birthDate\":\"2020031\",\"sex\":\"m\",\"maritalStatus\":\"s\",\"employmentDate\":\"2020-03-01\","},
      {"--json", "\"ytdPension\":0,\"terminationDate\":\"\",\"lastUpdated\":1773576000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.dates);
    // --raw alone still means CSV, so its fragment differs from the one for --csv in the
    // employment date only.
    ProgramRun run = runDump({c.option, "personnelMaster.dat"}, {{"personnelMaster.dat", master}});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(c.dates), std::string::npos) << run.out;
  }
  // --raw also combines with --json and leaves the date there without hyphens.
  ProgramRun raw = runDump({"--json", "--raw", "personnelMaster.dat"}, {{"personnelMaster.dat", master}});
  EXPECT_NE(raw.out.find("\"employmentDate\":\"20200301\""), std::string::npos) << raw.out;
}

// The files of one call in one stream: CSV under one header row, JSON Lines
// with the file of each record.
TEST(QuilldumpOutput, SeveralFilesInOneStream) {
  RunOptions options;
  options.inputFiles = {{"invData.dat", packInventory(1, "a", 1, 1, 1)}, {"transSK.dat", packKey('a', 101, 0)}};
  // The second invData.dat has the same name as the first, so it needs a folder of its own.
  options.prepare = [](const std::string &dir) {
    mkdir((dir + "/old").c_str(), 0755);
    writeFile(dir + "/old/invData.dat", packInventory(2, "b", 2, 2, 2));
  };
  // Both paths end in invData.dat and so share a format, which CSV needs for its single header
  // row. The rows themselves do not tell which file they came from.
  options.arguments = {"invData.dat", "old/invData.dat"};
  ProgramRun csv = runProgram(quilldump(), options);
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out, "invNo,description,quantity,cost,unit\n1,a,1,1,1\n2,b,2,2,2\n");
  // JSON Lines may mix formats because every line names its own fields. The file member repeats
  // the path as given, which keeps the two invData.dat apart, and the records follow the order of
  // the arguments.
  options.arguments = {"--json", "invData.dat", "transSK.dat", "old/invData.dat"};
  ProgramRun json = runProgram(quilldump(), options);
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out,
            "{\"file\":\"invData.dat\",\"invNo\":1,\"description\":\"a\",\"quantity\":1,\"cost\":1,\"unit\":1}\n"
            "{\"file\":\"transSK.dat\",\"transCode\":\"a\",\"empNo\":101,\"recNo\":0}\n"
            "{\"file\":\"old/invData.dat\",\"invNo\":2,\"description\":\"b\",\"quantity\":2,\"cost\":2,\"unit\":2}"
            "\n");
}

// A dash has no file name to take a format from, so --format has to supply it.
TEST(QuilldumpOutput, DashReadsStandardInputInTheNamedFormat) {
  RunOptions options;
  options.stdinBytes = packKey('c', 300, 0) + packKey('d', 301, 1);
  options.arguments = {"--format", "transSK.dat", "-"};
  ProgramRun run = runProgram(quilldump(), options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "transCode,empNo,recNo\nc,300,0\nd,301,1\n");
  // The same bytes are checked this time. There is no edited file in the call, so recNo 0 and 1
  // are not looked up, and the keys are in order, which leaves nothing to report.
  options.arguments = {"--check", "--format", "transSK.dat", "-"};
  ProgramRun check = runProgram(quilldump(), options);
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.out + check.err, "");
}

}  // namespace
