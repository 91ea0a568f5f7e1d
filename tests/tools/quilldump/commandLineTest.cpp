// SPDX-License-Identifier: MIT
// --help, --version and the usage errors.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dumpFixtures.h"

namespace {

using namespace quilltest;

// Pins down quilldump's command line: the help and version texts, the usage errors, and the choice
// between exit statuses. Each test runs the program in a scratch directory and compares status and
// output. Usage errors must be settled before anything is read or written, so they leave standard
// output empty, whereas a file that cannot be opened still lets the others through. The constants
// hold message parts that several cases share; this one follows the reason of each usage error.
const char kHint[] = "\ntry 'quilldump --help'\n";
// Shared by the cases that combine --check with an output option, since the message does not
// depend on which option it was.
const char kCheckAlone[] = "quilldump: --check writes no records: it goes without --csv, --json, --sql and --raw";
const char kOneFormat[] =
    "quilldump: invData.dat and transSK.dat differ in format, and a CSV stream has one header row: one call per "
    "format, or --json or --sql";
// The list follows both forms of the unknown name error; only the one for a FILE argument goes on
// to suggest --format.
const char kKnownNames[] =
    "the known ones: editedPersonnelTrans.dat, transSK.dat, personnelMaster.dat, validTimeSheets.dat, invData.dat, "
    "personnelTransactions.txt, timeSheets.txt";

TEST(QuilldumpCommandLine, HelpAndVersionGoToStandardOutput) {
  ProgramRun help = runDump({"--help"}, {});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so this tests that the help begins
  // with the usage line and leaves the rest free to change.
  EXPECT_EQ(help.out.rfind("Usage: quilldump [--csv | --json | --sql] [--raw] [--check] [--format NAME] FILE...\n", 0),
            0u);
  EXPECT_NE(help.out.find("See man quilldump.\n"), std::string::npos);
  EXPECT_EQ(help.err, "");
  ProgramRun version = runDump({"--version"}, {});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "quilldump (Quill) 1.0.0\n"
            "Copyright (C) 2026 The Quill project developers\n"
            "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Output that cannot be written is trouble, for the help and the version too.
TEST(QuilldumpCommandLine, HelpAndVersionToAFullDiskEndWith2) {
  // A short text may sit in the output buffer until the program ends, so the failure can show up
  // as late as the final flush. Status 2 proves that this is noticed.
  for (const char *option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    RunOptions options;
    options.arguments = {option};
    options.stdoutTarget = StdoutTarget::DevFull;
    ProgramRun run = runProgram(quilldump(), options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quilldump: the report could not be written to standard output\n");
  }
}

TEST(QuilldumpCommandLine, UsageErrorsEndWithStatus2AndTheHint) {
  const std::string notes = "quilldump: notes.dat: no format is known by the name notes.dat; " +
                            std::string(kKnownNames) + " (or give one with --format)";
  // Pairs each argument list with the reason printed before the hint. Files such as notes.dat and
  // transSK.dat are named here but not created, so a complaint about usage rather than a missing
  // file shows that the arguments are judged first.
  struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{}, "quilldump: no FILE given"},
      {{"notes.dat"}, notes},
      {{"invData.dat", "notes.dat"}, notes},
      {{"--format", "notes.dat", "x"},
       "quilldump: no format is known by the name notes.dat; " + std::string(kKnownNames)},
      {{"invData.dat", "--format"}, "quilldump: --format needs the name of a file format"},
      {{"--csv", "--json", "invData.dat"}, "quilldump: --csv, --json and --sql exclude each other"},
      {{"--sql", "--json", "invData.dat"}, "quilldump: --csv, --json and --sql exclude each other"},
      {{"--check", "--json", "invData.dat"}, kCheckAlone},
      {{"--check", "--sql", "invData.dat"}, kCheckAlone},
      {{"--check", "--raw", "invData.dat"}, kCheckAlone},
      {{"invData.dat", "transSK.dat"}, kOneFormat},
      {{"--csv", "invData.dat", "invData.dat", "transSK.dat"}, kOneFormat},
      {{"-"}, "quilldump: -: standard input is read with --format NAME"},
      {{"--sql", "timeSheets.txt"}, "quilldump: timeSheets.txt: a text input, which only --check reads"},
      {{"--tsv", "invData.dat"}, "quilldump: unknown option --tsv"},
      {{"timeSheets.txt"}, "quilldump: timeSheets.txt: a text input, which only --check reads"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.reason);
    // These two files exist and are empty, so none of the errors can come from failing to open
    // them.
    ProgramRun run = runDump(c.arguments, {{"invData.dat", ""}, {"timeSheets.txt", ""}});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.reason + kHint);
  }
}

TEST(QuilldumpCommandLine, FileNameAfterDoubleDashAndInAFolder) {
  RunOptions options;
  options.arguments = {"--", "data/invData.dat"};
  options.prepare = [](const std::string &dir) {
    // The folder has to exist before the file can be written into it.
    mkdir((dir + "/data").c_str(), 0755);
    writeFile(dir + "/data/invData.dat", packInventory(5, "x", 1, 1, 1));
  };
  ProgramRun run = runProgram(quilldump(), options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "invNo,description,quantity,cost,unit\n5,x,1,1,1\n");
}

TEST(QuilldumpCommandLine, MissingFileIsStatus2AndTheOthersAreStillRead) {
  ProgramRun run = runDump({"--json", "transSK.dat", "invData.dat"}, {{"invData.dat", packInventory(5, "x", 1, 1, 1)}});
  // The missing file comes first on the command line, yet the record of the second one is still
  // printed. It carries its file name because the call named two files.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out,
            "{\"file\":\"invData.dat\",\"invNo\":5,\"description\":\"x\",\"quantity\":1,\"cost\":1,\"unit\":1}\n");
  EXPECT_EQ(run.err, "quilldump: transSK.dat: No such file or directory\n");
  // Found problems and a file not read: the trouble wins, as with cmp and diff.
  ProgramRun check =
      runDump({"--check", "transSK.dat", "invData.dat"}, {{"invData.dat", packInventory(0, "x", 1, 1, 1)}});
  // The bad number alone would give status 1, and the missing file raises it to 2. The problem
  // line is printed all the same.
  EXPECT_EQ(check.status, 2);
  EXPECT_EQ(check.out, "invData.dat: record 1: invNo: 0 is not 1 to 99999999\n");
}

}  // namespace
