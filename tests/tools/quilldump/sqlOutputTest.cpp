// SPDX-License-Identifier: MIT
// --sql: a typed table for each format and its rows in one transaction,
// loaded into sqlite3 as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "dumpFixtures.h"
#include "personnelFixtures.h"

namespace {

using namespace quilltest;

// Runs quilldump with --sql on small files packed by the fixtures and judges the script in two
// ways: by its exact text, and by what sqlite3 answers once the script is loaded. The tests that
// need a database work in a scratch directory, where the shell commands create quill.db. They
// collect the query results, remove the directory, and then compare the collected text, so the
// final expectations need nothing on disk.
TEST(QuilldumpSql, CreateTableAndInsertsInOneTransaction) {
  ProgramRun run =
      runDump({"--sql", "invData.dat", "transSK.dat"}, {{"invData.dat", packInventory(1001, "Bob's 2.5", 12, 2.25f, 1)},
                                                        {"transSK.dat", packKey('a', 101, 0) + packKey('d', 102, 1)}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "BEGIN TRANSACTION;\n"
            "CREATE TABLE invData(file TEXT, recordNumber INTEGER, invNo INTEGER, description TEXT, quantity INTEGER, "
            "cost REAL, unit INTEGER, PRIMARY KEY(file, recordNumber));\n"
            "INSERT INTO invData VALUES('invData.dat',0,1001,'Bob''s 2.5',12,2.25,1);\n"
            "CREATE TABLE transSK(file TEXT, recordNumber INTEGER, transCode TEXT, empNo INTEGER, recNo INTEGER, "
            "PRIMARY KEY(file, recordNumber));\n"
            "INSERT INTO transSK VALUES('transSK.dat',0,'a',101,0);\n"
            "INSERT INTO transSK VALUES('transSK.dat',1,'d',102,1);\n"
            "COMMIT;\n");
  // With a single file the table has no file column, and recordNumber alone is the primary key.
  ProgramRun one = runDump({"--sql", "transSK.dat"}, {{"transSK.dat", packKey('c', 103, 0)}});
  EXPECT_EQ(one.out,
            "BEGIN TRANSACTION;\n"
            "CREATE TABLE transSK(recordNumber INTEGER PRIMARY KEY, transCode TEXT, empNo INTEGER, recNo INTEGER);\n"
            "INSERT INTO transSK VALUES(0,'c',103,0);\n"
            "COMMIT;\n");
  EXPECT_EQ(run.err, "");
}

// sqlite3 DATABASE < the dump, then a query on it.
std::string loadAndQuery(const std::string &dir, const std::string &sql, const std::string &query) {
  // Both sqlite3 calls send their errors into the returned text, so a failed load shows up in the
  // caller's comparison. The query stands between double quotes in the shell command, so it must
  // hold no double quote, dollar sign or backquote.
  writeFile(dir + "/dump.sql", sql);
  return outputOf("cd '" + dir + "' && sqlite3 quill.db < dump.sql 2>&1 && sqlite3 quill.db \"" + query + "\" 2>&1");
}

// quilldump --sql personnelMaster.dat | sqlite3 quill.db: employee numbers
// are integers, so ORDER BY empNo puts 999 before 1000.
TEST(QuilldumpSql, MasterFilePipedIntoSqliteIsATypedTable) {
  PersonnelMasterRecord inactive = onFile(1000, "Zed");
  inactive.status = 'i';
  PersonnelMasterRecord added = masterOf(addTrans(101, "Able"));  // no termination date
  const std::string dir = makeScratchDir();
  // The records are on file as 1000, 999, 101, so only the sort can give the expected order;
  // compared as text, 1000 would come first.
  writeFile(dir + "/personnelMaster.dat", packMaster({inactive, onFile(999, "Young"), added}));
  const std::string rows = outputOf(
      "cd '" + dir + "' && '" + quilldump() +
      "' --sql personnelMaster.dat | sqlite3 quill.db && sqlite3 quill.db \"select empNo, typeof(empNo), lastName, "
      "status, wage, typeof(wage), birthDate, terminationDate is null, lastUpdatedUtc from personnelMaster order by "
      "empNo\" 2>&1");
  removeScratchDir(dir);
  EXPECT_EQ(rows,
            "101|integer|Able|a|20.5|real|1980-01-31|1|2026-03-15T12:00:00Z\n"
            "999|integer|Young|a|20.5|real|1980-01-31|0|2020-09-13T12:26:40Z\n"
            "1000|integer|Zed|i|20.5|real|1980-01-31|0|2020-09-13T12:26:40Z\n");
}

// No stored text can end its literal or start a command of the shell.
TEST(QuilldumpSql, StoredTextsStayData) {
  // In turn: a quote that would close the literal, a line starting with a dot as sqlite3's own
  // commands do, control characters with a line end, a lone quote, and a backslash, which escapes
  // nothing in an SQL literal.
  const char *texts[] = {"x');DROP TABLE t;--", "a\n.shell touch owned\n", "\x1b[2J'\r\n'", "'", "\\'"};
  std::string inventory;
  int32_t invNo = 1;
  for (const char *text : texts) inventory += packInventory(invNo++, text, 1, 1, 1);
  const std::string dir = makeScratchDir();
  writeFile(dir + "/invData.dat", inventory);
  RunOptions options;
  options.arguments = {"--sql", "invData.dat"};
  ProgramRun run = runInDir(dir, quilldump(), options);
  ASSERT_EQ(run.status, 0);
  // The line break stays as it is inside the literal. Record numbers count from 0, so the text
  // with invNo 2 is record 1.
  EXPECT_NE(run.out.find("INSERT INTO invData VALUES(1,2,'a\n.shell touch owned\n',1,1,1);\n"), std::string::npos);
  // Hex digits keep each description on one line of the answer, whatever line breaks or control
  // characters it holds.
  const std::string hex = loadAndQuery(dir, run.out, "select hex(description) from invData order by invNo");
  // Has to be looked up before the scratch directory goes, since the file would be created there.
  const bool owned = access((dir + "/owned").c_str(), F_OK) == 0;
  removeScratchDir(dir);
  std::string expected;
  for (const char *text : texts) {
    for (const char *c = text; *c != '\0'; c++) {
      char digits[3];
      // Two digits and the terminator fill the buffer: a lone quote gives 27, a backslash and
      // quote 5C27.
      snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(*c));
      expected += digits;
    }
    expected += "\n";
  }
  EXPECT_EQ(hex, expected);
  EXPECT_FALSE(owned);
}

// sqlite3 goes on after an error unless told -bail: a second load of the
// same dump adds no row, and says why.
TEST(QuilldumpSql, DumpLoadedTwiceHoldsEachRecordOnce) {
  const std::string dir = makeScratchDir();
  writeFile(dir + "/invData.dat", packInventory(1, "a", 1, 1, 1) + packInventory(2, "b", 1, 1, 1));
  mkdir((dir + "/old").c_str(), 0755);
  writeFile(dir + "/old/invData.dat", packInventory(1, "a", 1, 1, 1));
  // The command is left open after --sql; each use adds its file names and the pipe, and count
  // closes the loop.
  const std::string load = "cd '" + dir + "' && for i in 1 2; do '" + quilldump() + "' --sql ";
  const std::string count = "; done; sqlite3 quill.db 'select count(*) from invData'";
  const std::string one = outputOf(load + "invData.dat | sqlite3 quill.db 2>&1" + count);
  // The database is removed first, so this count starts from nothing. Both files hold a record 0
  // with invNo 1, told apart by the file column of the key.
  const std::string two =
      outputOf("rm '" + dir + "/quill.db'; " + load + "invData.dat old/invData.dat | sqlite3 quill.db 2>&1" + count);
  removeScratchDir(dir);
  EXPECT_NE(one.find("table invData already exists"), std::string::npos) << one;
  // The search starts before the final newline and so finds the end of the line above; what
  // follows is the last line, the count, below the errors of the second load.
  EXPECT_EQ(one.substr(one.rfind('\n', one.size() - 2) + 1), "2\n") << one;
  EXPECT_EQ(two.substr(two.rfind('\n', two.size() - 2) + 1), "3\n") << two;
}

// A file that could not be read takes back the rows of the others.
TEST(QuilldumpSql, FileNotReadRollsTheTransactionBack) {
  const std::string dir = makeScratchDir();
  writeFile(dir + "/invData.dat", packInventory(1, "a", 1, 1, 1));
  RunOptions options;
  // transSK.dat is never created, while invData.dat is read without trouble.
  options.arguments = {"--sql", "invData.dat", "transSK.dat"};
  ProgramRun run = runInDir(dir, quilldump(), options);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quilldump: transSK.dat: No such file or directory\n");
  EXPECT_EQ(run.out.substr(run.out.size() - 10), "ROLLBACK;\n");
  // sqlite3 undoes CREATE TABLE along with the rows, so the schema itself must be empty.
  const std::string tables = loadAndQuery(dir, run.out, "select count(*) from sqlite_schema");
  removeScratchDir(dir);
  EXPECT_EQ(tables, "0\n");
}

}  // namespace
