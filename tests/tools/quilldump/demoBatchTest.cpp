// SPDX-License-Identifier: MIT
// The files of the demo batch: clean, and into sqlite3 with as many records
// as crewroll lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dumpFixtures.h"

namespace {

using namespace quilltest;

// Runs the personnel programs on the sample transactions and checks that quilldump's exports of
// the resulting files load into real databases with nothing lost. The reference is crewroll's
// listing: the number of "record number " texts in it, counted by this helper, must equal the rows
// that SQLite or DuckDB finds in the master table. Each test builds its own batch in a scratch
// directory, dumps into it, queries the database through a shell command and removes the directory
// before comparing.
size_t countOf(const std::string &text, const std::string &part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) count++;
  return count;
}

// The demo batch run in dir; crewroll's listing.
ProgramRun runDemoBatch(const std::string &dir) {
  // The order matters, as each program works on files left by the ones before it. The first that
  // fails ends the batch, and its result is returned in place of the listing, so the caller's
  // check of the status covers the whole chain.
  writeFile(dir + "/personnelTransactions.txt", readFile(SAMPLE_TRANSACTIONS));
  for (const char *program : {"crewedit", "crewkeys", "crewmerge"}) {
    const ProgramRun run = runInDir(dir, builtProgram(std::string("personnel/") + program + "/" + program));
    if (run.status != 0) return run;
  }
  return runInDir(dir, builtProgram("personnel/crewroll/crewroll"));
}

// Writes quilldump's output with arguments in dir to dir/name.
void dumpInto(const std::string &dir, const std::vector<std::string> &arguments, const std::string &name) {
  RunOptions dump;
  dump.arguments = arguments;
  const ProgramRun run = runInDir(dir, quilldump(), dump);
  // ASSERT_EQ needs a function returning void. On failure it leaves just this helper, and the
  // message names the dump that failed.
  ASSERT_EQ(run.status, 0) << name << ": " << run.err;
  writeFile(dir + "/" + name, run.out);
}

TEST(QuilldumpDemoBatch, CsvImportsIntoSqliteWithTheRecordsCrewrollLists) {
  const std::string dir = makeScratchDir();
  const ProgramRun listing = runDemoBatch(dir);
  ASSERT_EQ(listing.status, 0);

  RunOptions check;
  // Naming the edited file and the key file in one call also has the keys compared with the
  // records they point to.
  check.arguments = {"--check", "editedPersonnelTrans.dat", "transSK.dat", "personnelMaster.dat"};
  const ProgramRun checked = runInDir(dir, quilldump(), check);
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out + checked.err, "");

  // The three formats have different columns, and one CSV stream has a single header row, so each
  // file gets a call of its own.
  for (const char *file : {"editedPersonnelTrans.dat", "transSK.dat", "personnelMaster.dat"})
    dumpInto(dir, {file}, std::string(file) + ".csv");
  // SQLite takes the column names from the header row when .import creates a table, so empNo and
  // lastName can be queried by name. The comparison of the two counts comes out as 1 when they are
  // equal.
  const std::string counts =
      outputOf("cd '" + dir +
               "' && sqlite3 :memory:"
               " '.import --csv editedPersonnelTrans.dat.csv edited'"
               " '.import --csv transSK.dat.csv keys'"
               " '.import --csv personnelMaster.dat.csv master'"
               " 'select (select count(*) from edited) = (select count(*) from keys),"
               " (select count(*) from master), (select lastName from master where empNo = 102);'");
  removeScratchDir(dir);
  const size_t listed = countOf(listing.out, "record number ");
  // Guards the count below: if the listing's wording changed, a count of zero would otherwise be
  // the number compared.
  ASSERT_GT(listed, 0u);
  EXPECT_EQ(counts, "1|" + std::to_string(listed) + "|Tremblay-Roy\n");
}

// DuckDB (the npm package @duckdb/node-api, which scripts/install-deps.sh
// installs where it can) loads the SQL and the CSV of the demo batch.
TEST(QuilldumpDemoBatch, SqlAndCsvLoadIntoDuckdb) {
  // Node does not search globally installed packages by itself, so their folder is passed in
  // NODE_PATH.
  const std::string node = "NODE_PATH=\"$(npm root -g 2>/dev/null)\" node";
  // Any outcome but the word found, whether node or the package is absent, skips the test rather
  // than failing it.
  if (outputOf(node + " -e \"require('@duckdb/node-api'); console.log('found')\" 2>/dev/null") != "found\n")
    GTEST_SKIP() << "DuckDB is missing: the npm package @duckdb/node-api is not installed (scripts/install-deps.sh)";
  const std::string dir = makeScratchDir();
  const ProgramRun listing = runDemoBatch(dir);
  ASSERT_EQ(listing.status, 0);
  // SQL, unlike CSV, can hold all three formats in one stream, since each gets a table of its own.
  dumpInto(dir, {"--sql", "editedPersonnelTrans.dat", "transSK.dat", "personnelMaster.dat"}, "batch.sql");
  dumpInto(dir, {"personnelMaster.dat"}, "master.csv");
  // The .cjs ending makes node treat the script as CommonJS, where require is available. The last
  // query asks for the type of empNo, which shows that the SQL declares a number and not text.
  writeFile(dir + "/load.cjs",
            "const { DuckDBInstance } = require('@duckdb/node-api');\n"
            "const fs = require('fs');\n"
            "(async () => {\n"
            "  const db = await DuckDBInstance.create(':memory:');\n"
            "  const c = await db.connect();\n"
            "  await c.run(fs.readFileSync('batch.sql', 'utf8'));\n"
            "  await c.run(\"CREATE TABLE csvMaster AS SELECT * FROM read_csv('master.csv', header = true)\");\n"
            "  const r = await c.runAndReadAll('SELECT (SELECT count(*) FROM editedPersonnelTrans) = (SELECT count(*) "
            "FROM transSK), (SELECT count(*) FROM personnelMaster), (SELECT count(*) FROM csvMaster), (SELECT "
            "lastName FROM csvMaster WHERE empNo = 102), (SELECT typeof(empNo) FROM personnelMaster LIMIT 1)');\n"
            "  console.log(r.getRows().map(row => row.join('|')).join('\\n'));\n"
            "})().catch(e => { console.log(e.message); process.exit(1); });\n");
  // Standard error is merged in so that a failure of node appears in the comparison below.
  const std::string loaded = outputOf("cd '" + dir + "' && " + node + " load.cjs 2>&1");
  removeScratchDir(dir);
  const std::string listed = std::to_string(countOf(listing.out, "record number "));
  // The listed count is expected twice, once for the table from the SQL and once for the table
  // from the CSV.
  EXPECT_EQ(loaded, "true|" + listed + "|" + listed + "|Tremblay-Roy|INTEGER\n");
}

}  // namespace
