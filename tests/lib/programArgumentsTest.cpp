// SPDX-License-Identifier: MIT
// Every program of the suite with an argument: --help and --version print
// on standard output, anything else is refused on standard error, and none
// of them opens a data file or starts a screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "programRunner.h"

namespace {

// Runs each listed program with arguments in a scratch folder of data files, then checks its
// status, both output streams and the files it leaves. funcRunWith does the run and returns the
// files expected to be unchanged beside the outcome, and the three parameterized tests judge it.
// The last part of each path serves as the name expected in the messages and as the name of the
// test instance.
const char *const kPrograms[] = {
    "personnel/crewedit/crewedit", "personnel/crewkeys/crewkeys",   "personnel/crewmerge/crewmerge",
    "personnel/crewroll/crewroll", "payroll/hourscheck/hourscheck", "inventory/stockpad/stockpad",
    "sortdemo/rankdemo/rankdemo",  "exercises/ptrwalk/ptrwalk",     "exercises/passthru/passthru",
    "exercises/hello/hello",
};

// A file of every name a program reads or writes; a run of any of them
// would rewrite, remove or append to one.
const std::map<std::string, std::string> kDataFiles = {
    {"personnelTransactions.txt", "d,104\n"},   {"editedPersonnelTrans.dat", std::string(158, 'a')},
    {"transSK.dat", "keys of an earlier run"},  {"personnelMaster.dat", std::string(191, 'm')},
    {"timeSheets.txt", "100,20260001,9,7.5\n"}, {"validTimeSheets.dat", "time sheets of an earlier run"},
    {"invData.dat", std::string(42, 'i')},
};

// filesBefore must equal run.files after the run, so it lists the script too, which lies in the
// same folder.
struct ArgumentRun {
  std::string name;
  quilltest::ProgramRun run;
  std::map<std::string, std::string> filesBefore;
};

// Runs program with the words of arguments in a folder of data files.
ArgumentRun funcRunWith(const std::string &program, const std::string &arguments) {
  const std::string dir = quilltest::makeScratchDir();
  const std::string script = dir + "/withArguments.sh";
  // The arguments go into the script unquoted for the shell to split: "--help --version" arrives
  // as two words and '' as one empty word.
  quilltest::writeFile(script, "#!/bin/sh\nexec " + quilltest::builtProgram(program) + " " + arguments + "\n");
  chmod(script.c_str(), 0755);
  quilltest::RunOptions options;
  options.inputFiles = kDataFiles;
  options.environment = {{"TERM", "xterm"}, {"LINES", "30"}, {"COLUMNS", "80"}};
  ArgumentRun result;
  // For "personnel/crewedit/crewedit" this gives "crewedit"; without a slash, npos + 1 wraps to 0
  // and the whole string stays.
  result.name = program.substr(program.rfind('/') + 1);
  result.run = quilltest::runInDir(dir, script, options);
  result.filesBefore = kDataFiles;
  // Has to be read before the folder is removed.
  result.filesBefore["withArguments.sh"] = quilltest::readFile(script);
  quilltest::removeScratchDir(dir);
  return result;
}

class ProgramArguments : public testing::TestWithParam<const char *> {};

TEST_P(ProgramArguments, HelpPrintsTheUsageAndTouchesNoFile) {
  const ArgumentRun r = funcRunWith(GetParam(), "--help");
  EXPECT_EQ(r.run.status, 0);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(r.run.out.rfind("Usage: " + r.name + " [--help | --version]\n", 0), 0u) << r.run.out;
  const std::string tail = "\nSee man " + r.name + "\n";
  // Guards the subtraction below: with shorter output the unsigned difference would wrap and
  // substr would throw.
  ASSERT_GT(r.run.out.size(), tail.size());
  EXPECT_EQ(r.run.out.substr(r.run.out.size() - tail.size()), tail);
  EXPECT_EQ(r.run.out.find('\x1b'), std::string::npos) << "a screen was started";
  EXPECT_EQ(r.run.err, "");
  EXPECT_EQ(r.run.files, r.filesBefore);
}

TEST_P(ProgramArguments, VersionPrintsTheSuitesVersionAndLicenceAndTouchesNoFile) {
  const ArgumentRun r = funcRunWith(GetParam(), "--version");
  EXPECT_EQ(r.run.status, 0);
  // QUILL_EXPECTED_VERSION has to be a string literal, since it is joined to its neighbours at
  // compile time.
  EXPECT_EQ(r.run.out, r.name + " (Quill) " QUILL_EXPECTED_VERSION
                                "\n"
                                "Copyright (C) 2026 The Quill project developers\n"
                                "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                "This is free software: you are free to change and redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n");
  EXPECT_EQ(r.run.err, "");
  EXPECT_EQ(r.run.files, r.filesBefore);
}

TEST_P(ProgramArguments, AnyOtherArgumentIsRefusedWithStatus2AndTouchesNoFile) {
  // Words that are valid alone are refused together, and an empty argument still counts as one.
  for (const char *arguments : {"extra.txt", "-h", "--help --version", "--", "''"}) {
    // Adds the current arguments to a failure message, which would otherwise not tell the five
    // rounds apart.
    SCOPED_TRACE(arguments);
    const ArgumentRun r = funcRunWith(GetParam(), arguments);
    EXPECT_EQ(r.run.status, 2);
    EXPECT_EQ(r.run.out, "");
    EXPECT_EQ(r.run.err, r.name + ": takes no arguments (try '" + r.name + " --help')\n");
    EXPECT_EQ(r.run.files, r.filesBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramArguments, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<const char *> &info) {
                           // Test names may not contain a slash, so only the last part is used; it
                           // must be unique among kPrograms.
                           const std::string path = info.param;
                           return path.substr(path.rfind('/') + 1);
                         });

}  // namespace
