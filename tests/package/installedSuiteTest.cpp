// SPDX-License-Identifier: MIT
// The suite as a user gets it: installed into a prefix of its own (with the
// consumers built against it) and packaged for Debian, by the fixtures of
// this folder's CMakeLists.txt.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/wait.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "programRunner.h"

namespace {

using quilltest::ProgramRun;
using quilltest::RunOptions;

// Looks at an installed tree and at Debian packages from outside, by running programs, listing
// folders and reading the output of tools such as man and dpkg-deb. Each row of g_smokeCases
// drives two tests, one that runs the program and one that asks the dynamic loader which libraries
// it would take; the other tests mostly compare lists of files or fields of a package. The build
// passes the folders in as macros. These constants are initialized from top to bottom, so each
// must stand below those it is made of.
const std::string g_prefix = QUILL_INSTALL_PREFIX;
const std::string g_libDir = g_prefix + "/" + QUILL_INSTALL_LIBDIR;
// The exercises, off the PATH, with libgreet under them.
const std::string g_exercisesFolder = "libexec/quill";
const std::string g_exercisesLibDir = g_prefix + "/" + g_exercisesFolder + "/lib";

// How the expected text stands in standard output.
enum class Match { Whole, Start, Within };

// What one installed program does when started with nothing in its
// working directory. Add a row when a program joins the suite.
struct SmokeCase {
  // The initializers let a row name just the members that matter to it. Designated initializers
  // must follow the order of declaration, so moving a member here means reordering the rows.
  std::string program = {};
  std::string folder = "bin";  // in the prefix
  std::string stdinBytes = {};
  bool onTerminal = false;  // standard input and output a terminal
  std::vector<std::pair<std::string, std::string>> environment = {};
  int status = 0;
  std::string out = {};
  Match match = Match::Whole;
  // Names and contents of the files in the working directory after the run. The comparison is
  // exact, so a file not listed here fails the test.
  std::map<std::string, std::string> filesLeft = {};
  std::string suiteLibrary = {};  // the suite's library it loads, if any
};

// Output with a zero byte needs its length spelled out, or the string would end there: "any", the
// zero byte, "bytes" and the last byte make 3 + 1 + 5 + 1 = 10. The folder of the exercises is
// copied from g_exercisesFolder, which must therefore be defined above.
const std::vector<SmokeCase> g_smokeCases = {
    {.program = "crewedit",
     .status = 1,
     .out = "\nPersonnel Transaction Report\n\nfile personnelTransactions.txt is unknown",
     .suiteLibrary = "libQuill.so.1"},
    {.program = "crewkeys",
     .status = 1,
     .out = "\nPersonnel Transaction Sorted Key File Report\n\nfile editedPersonnelTrans.dat is unknown",
     .suiteLibrary = "libQuill.so.1"},
    {.program = "crewmerge",
     .status = 104,
     .out = "\nPersonnel Master File Maintenance Report\n\n\nInfo 100: personnel master file was created\n"
            "file transSK.dat is unknown",
     .filesLeft = {{"personnelMaster.dat", ""}}},
    {.program = "crewroll",
     .status = 100,
     .out = "Info 100 - file personnelMaster.dat is unknown: there are no records to list.",
     .suiteLibrary = "libQuill.so.1"},
    {.program = "hourscheck",
     .status = 1,
     .out = "\nTime Sheets Transaction Report\n\n\nfile timeSheets.txt is unknown\n",
     .suiteLibrary = "libQuill.so.1"},
    {.program = "stockpad",  // the form comes up on an 80 x 30 terminal, F1 ends it
     .stdinBytes = "\x1bOP",
     .onTerminal = true,
     .environment = {{"TERM", "xterm"}, {"LINES", "30"}, {"COLUMNS", "80"}},
     .status = 0,
     .out = "Records read and sorted: 0",
     .match = Match::Within,
     .filesLeft = {{"invData.dat", ""}},
     .suiteLibrary = "libQuill.so.1"},
    {.program = "quilldump",  // without a FILE: a usage error, on standard error only
     .status = 2,
     .suiteLibrary = "libQuill.so.1"},
    {.program = "rankdemo",
     .status = 0,
     .out = "\nas read:\nBrendan Whitcombe, d, 97, 16,  22.55, \n",
     .match = Match::Start},
    {.program = "ptrwalk",
     .folder = g_exercisesFolder,
     .status = 0,
     .out = "\n---\nPointer address 1: ",
     .match = Match::Within},
    {.program = "passthru",
     .folder = g_exercisesFolder,
     .stdinBytes = std::string("any\0bytes\xff", 10),
     .status = 0,
     .out = std::string("any\0bytes\xff", 10)},
    {.program = "hello",
     .folder = g_exercisesFolder,
     .status = 0,
     .out = "Hello World! \nHello World2! \n",
     .suiteLibrary = "libgreet.so"},
};

// GoogleTest finds this by argument-dependent lookup and prints the program's name for a parameter
// instead of the raw bytes of the struct.
void PrintTo(const SmokeCase &smoke, std::ostream *out) { *out << smoke.program; }

bool pathExists(const std::string &path) {
  struct stat st;
  // lstat does not follow links, so a link counts as present even when its target is missing.
  return lstat(path.c_str(), &st) == 0;
}

// A folder that cannot be opened gives an empty list, the same as an empty one, and names come in
// the order of readdir, which is not sorted.
std::vector<std::string> directoryEntries(const std::string &dir) {
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *entry = readdir(d)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

// Paths of the files and links below dir, relative to it.
void collectFiles(const std::string &dir, const std::string &relative, std::set<std::string> &files) {
  for (const std::string &name : directoryEntries(dir + relative)) {
    std::string path = relative + "/" + name;
    struct stat st;
    // A link to a folder is recorded as an entry and not entered, so the walk cannot run in
    // circles. Paths begin with a slash, as in "/bin/crewedit".
    lstat((dir + path).c_str(), &st);
    if (S_ISDIR(st.st_mode)) {
      collectFiles(dir, path, files);
    } else {
      files.insert(path);
    }
  }
}

std::vector<std::string> installedPrograms(const std::string &folder) {
  return directoryEntries(g_prefix + "/" + folder);
}

// Standard output of a shell command, and its exit status.
std::pair<std::string, int> shell(const std::string &command) {
  // Only standard output comes through the pipe; a command whose error text is wanted must
  // redirect it with 2>&1.
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  // The status of a pipeline is that of its last command. A shell that did not exit normally gives
  // -1, which no exit status equals.
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

RunOptions optionsFor(const SmokeCase &smoke) {
  RunOptions options;
  options.stdinBytes = smoke.stdinBytes;
  options.onTerminal = smoke.onTerminal;
  options.environment = smoke.environment;
  return options;
}

class InstalledProgram : public testing::TestWithParam<SmokeCase> {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so a program left out of the build does
    // not count as a failure.
    if (!pathExists(program())) GTEST_SKIP() << GetParam().program << " is not part of this build";
  }
  std::string program() const { return g_prefix + "/" + GetParam().folder + "/" + GetParam().program; }
};

TEST_P(InstalledProgram, RunsFromAWorkingDirectoryOfItsOwn) {
  const SmokeCase &smoke = GetParam();
  ProgramRun run = quilltest::runProgram(program(), optionsFor(smoke));
  EXPECT_EQ(run.status, smoke.status) << run.out << run.err;
  switch (smoke.match) {
    case Match::Whole: EXPECT_EQ(run.out, smoke.out); break;
    // substr stops at the end of a shorter output, which then fails the comparison instead of
    // throwing.
    case Match::Start: EXPECT_EQ(run.out.substr(0, smoke.out.size()), smoke.out); break;
    case Match::Within: EXPECT_NE(run.out.find(smoke.out), std::string::npos) << run.out; break;
  }
  EXPECT_EQ(run.files, smoke.filesLeft);
}

// Libraries the dynamic loader would load for program, by name, with the
// directories it finds them in (resolved to canonical paths).
std::map<std::string, std::string> loadedLibraries(const std::string &program) {
  RunOptions options;
  // With this variable set, the glibc loader prints the libraries it resolved and exits without
  // running the program.
  options.environment = {{"LD_TRACE_LOADED_OBJECTS", "1"}};
  ProgramRun run = quilltest::runProgram(program, options);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> libraries;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name, arrow, path;
    // A line such as "libQuill.so.1 => /p/lib/libQuill.so.1 (0x...)" splits into name, arrow and
    // path. Lines without an arrow in second place, such as that of the vDSO, name no file that
    // was searched for and are passed over.
    fields >> name >> arrow >> path;
    if (arrow != "=>") continue;
    std::string dir = path.substr(0, path.rfind('/'));
    // Given a null buffer, realpath allocates the result, which is freed below; free accepts the
    // null of a failed call. Canonical paths let folders reached through links compare equal.
    char *resolved = realpath(dir.c_str(), nullptr);
    libraries[name] = resolved != nullptr ? resolved : dir;
    free(resolved);
  }
  return libraries;
}

std::string canonical(const std::string &path) {
  char *resolved = realpath(path.c_str(), nullptr);
  // The text for a missing path is no absolute path, so it cannot match a folder that was
  // resolved.
  std::string result = resolved != nullptr ? resolved : "(no " + path + ")";
  free(resolved);
  return result;
}

// The installed folder of a library of the suite, by its name.
std::string installedLibraryDir(const std::string &name) {
  return canonical(name.starts_with("libgreet") ? g_exercisesLibDir : g_libDir);
}

TEST_P(InstalledProgram, LoadsTheSuiteLibraryInstalledForIt) {
  if (quilltest::programsRunWrapped()) GTEST_SKIP() << "the loader would trace the memory checker, not the program";
  const SmokeCase &smoke = GetParam();
  std::map<std::string, std::string> libraries = loadedLibraries(program());
  // Covers suite libraries that a row does not mention as well, so one picked up from a system
  // folder is noticed.
  for (const auto &[name, dir] : libraries) {
    if (name.starts_with("libQuill") || name.starts_with("libgreet")) {
      EXPECT_EQ(dir, installedLibraryDir(name)) << name;
    }
  }
  if (!smoke.suiteLibrary.empty()) {
    // The subscript adds an empty entry for a library that was not loaded, and the empty folder
    // then fails the comparison.
    EXPECT_EQ(libraries[smoke.suiteLibrary], installedLibraryDir(smoke.suiteLibrary));
  }
}

// The program's name becomes part of the test's name, so it must be unique among the rows and hold
// only letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Suite, InstalledProgram, testing::ValuesIn(g_smokeCases),
                         [](const testing::TestParamInfo<SmokeCase> &info) { return info.param.program; });

TEST(InstalledSuite, EveryInstalledProgramHasASmokeCase) {
  for (const std::string &folder : {std::string("bin"), g_exercisesFolder}) {
    for (const std::string &name : installedPrograms(folder)) {
      // The exercises' library folder lies among their programs and is no program itself.
      if (folder == g_exercisesFolder && name == "lib") continue;
      bool known = false;
      for (const SmokeCase &smoke : g_smokeCases) known = known || (smoke.program == name && smoke.folder == folder);
      EXPECT_TRUE(known) << "add a row for " << folder << "/" << name << " to g_smokeCases";
    }
  }
}

// With the prefix's bin/ first on the PATH, none of its programs, and none
// of its manual pages, is found in place of one that a package of the
// system installs (Debian's hello among them), other than the suite's own.
TEST(InstalledSuite, NoProgramOrPageHidesOneOfTheSystem) {
  std::set<std::string> installed;
  collectFiles(g_prefix, "/bin", installed);
  collectFiles(g_prefix, "/share/man", installed);
  // Without this an empty or wrong prefix would give no paths to look up, and the loop below would
  // find nothing to object to.
  ASSERT_TRUE(installed.contains("/bin/crewedit"));
  std::string paths;
  // The prefix stands for /usr here: "/bin/crewedit" is looked up as '/usr/bin/crewedit'.
  for (const std::string &path : installed) paths += " '/usr" + path + "'";
  // A line "package[, package...]: path" for each path a package owns.
  auto [owners, status] = shell("dpkg-query --search" + paths + " 2> /dev/null");
  std::istringstream lines(owners);
  for (std::string line; std::getline(lines, line);) {
    // The owners end at the first colon followed by a space, so a qualifier as in
    // "libquill-dev:amd64: /usr/..." stays with its package. They are then split at commas, and
    // std::ws drops the space after each.
    std::istringstream packages(line.substr(0, line.find(": ")));
    for (std::string package; std::getline(packages >> std::ws, package, ',');) {
      EXPECT_TRUE(package == "quill" || package.starts_with("libquill")) << "hides " << line;
    }
  }
  EXPECT_FALSE(installed.contains("/bin/hello"));
  EXPECT_FALSE(installed.contains("/share/man/man1/hello.1.gz"));
}

TEST(InstalledSuite, ConsumersBuiltWithCMakeAndPkgConfigRun) {
  // Options already set are kept and the new one is joined to them with a colon, the separator
  // that the sanitizer expects.
  const char *asan = getenv("ASAN_OPTIONS");
  RunOptions options;
  options.stdinBytes = "line one\r\nline two\n";
  // Under the sanitizer build libQuill brings the sanitizer runtime to a
  // consumer that is not instrumented itself.
  options.environment = {{"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}};
  for (const char *build : {"cmake", "pkg-config"}) {
    ProgramRun run = quilltest::runProgram(std::string(QUILL_CONSUMERS_DIR) + "/" + build + "/quillConsumer", options);
    EXPECT_EQ(run.status, 0) << build << ": " << run.err;
    // The first part is the trace of sorting keys 3, 1 with 10, 20 carried along. The four flags
    // then say that the postal code is valid, that "12.5" is numeric with '1' but not with '0',
    // and that 29 February 2024 is a date. The line read from input has lost its CR and LF.
    EXPECT_EQ(run.out,
              "\nas read:\n3, 10, \n1, 20, \n\nsorted:\n1, 20, \n3, 10, \n"
              "|B3H1A1| 1 1 0 1\n"
              "|line one| 1\n")
        << build;
  }
}

TEST(InstalledSuite, LibraryHasItsSonameAndDevelopmentLink) {
  char target[256] = {0};
  // readlink writes no terminator; the zeroed buffer and the byte held back supply it, which is
  // why the buffer is cleared again before the second call.
  ASSERT_GT(readlink((g_libDir + "/libQuill.so").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "libQuill.so.1");
  std::fill(std::begin(target), std::end(target), '\0');
  ASSERT_GT(readlink((g_libDir + "/libQuill.so.1").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "libQuill.so.1.0.0");
  auto [dynamic, status] = shell("readelf -d '" + g_libDir + "/libQuill.so.1.0.0'");
  ASSERT_EQ(status, 0);
  EXPECT_NE(dynamic.find("Library soname: [libQuill.so.1]"), std::string::npos) << dynamic;
}

TEST(InstalledSuite, ManFindsAPageForEveryProgramFunctionAndDataFile) {
  std::vector<std::pair<std::string, std::string>> pages;  // section, name
  // Taken from the installed folder, so a program added to the suite needs a page without a change
  // here, while functions and data files must be added to the lists below.
  for (const std::string &name : installedPrograms("bin")) pages.emplace_back("1", name);
  for (const char *name : {"funcSortKeys", "fgets_wrapper", "libTrimWhiteSpace", "isNumeric", "check_date",
                           "funcTestPC", "funcToUpperCase"}) {
    pages.emplace_back("3", name);
  }
  for (const char *name : {"personnelTransactions.txt", "editedPersonnelTrans.dat", "transSK.dat",
                           "personnelMaster.dat", "timeSheets.txt", "validTimeSheets.dat", "invData.dat"}) {
    pages.emplace_back("5", name);
  }
  std::string manPath = g_prefix + "/share/man";
  for (const auto &[section, name] : pages) {
    auto [where, status] = shell("MANPATH='" + manPath + "' man -w " + section + " '" + name + "' 2>&1");
    EXPECT_EQ(status, 0) << name << "(" << section << "): " << where;
    // For section 3 and check_date this expects man3/check_date.3.gz under the tree, so a page of
    // the same name found elsewhere fails.
    EXPECT_EQ(where, manPath + "/man" + section + "/" + name + "." + section + ".gz\n");
  }
}

TEST(InstalledSuite, ExercisesHaveTheirPagesInATreeOfTheirOwn) {
  const std::string manPath = g_prefix + "/share/quill/man";
  for (const char *name : {"hello", "passthru", "ptrwalk"}) {
    // The option -M limits the search to this tree, so a system page for hello cannot answer
    // instead.
    auto [where, status] = shell("man -M '" + manPath + "' -w 1 " + name + " 2>&1");
    EXPECT_EQ(status, 0) << name << ": " << where;
    EXPECT_EQ(where, manPath + "/man1/" + name + ".1.gz\n");
  }
}

// The files under /usr of the packages, by package: those of the
// -dbgsym packages (debugging data) or the others.
std::map<std::string, std::set<std::string>> debianPackageFiles(bool debugSymbols = false) {
  std::map<std::string, std::set<std::string>> packages;
  for (const std::string &name : directoryEntries(QUILL_DEBIAN_DIR)) {
    // Skips a package when being a -dbgsym one and being asked for one disagree, so a call returns
    // one kind and never a mix.
    if (!name.ends_with(".deb") || (name.find("-dbgsym_") != std::string::npos) != debugSymbols) continue;
    std::string deb = std::string(QUILL_DEBIAN_DIR) + "/" + name;
    auto [package, packageStatus] = shell("dpkg-deb --field '" + deb + "' Package");
    EXPECT_EQ(packageStatus, 0);
    // The field's value ends in a newline, which must not become part of the key.
    std::set<std::string> &files = packages[package.substr(0, package.find('\n'))];
    auto [contents, contentsStatus] = shell("dpkg-deb --contents '" + deb + "'");
    EXPECT_EQ(contentsStatus, 0);
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
      if (line[0] == 'd') continue;
      std::istringstream fields(line);
      std::string permissions, owner, size, date, time, path;
      // The listing has mode, owner, size, date, time and path, split at blanks. The " -> target"
      // of a link stays unread.
      fields >> permissions >> owner >> size >> date >> time >> path;
      // Cuts the five characters of "./usr", so "./usr/bin/crewedit" becomes "/bin/crewedit", the
      // form collectFiles gives for the prefix.
      files.insert(path.substr(std::string("./usr").size()));
    }
  }
  return packages;
}

std::string debianPackageFile(const std::string &package) {
  for (const std::string &name : directoryEntries(QUILL_DEBIAN_DIR)) {
    // The underscore ends the package name in the file name, so "quill" does not also match
    // "quill-dbgsym_...".
    if (name.starts_with(package + "_") && name.ends_with(".deb")) return std::string(QUILL_DEBIAN_DIR) + "/" + name;
  }
  return "";
}

// The CMake targets of any build type under one name.
std::string anyBuildType(std::string path) {
  size_t targets = path.find("/QuillTargets-");
  // "/QuillTargets-release.cmake" and "/QuillTargets-debug.cmake" both become one placeholder, so
  // the prefix and the packages may come from different build types. "/QuillTargets.cmake" has no
  // hyphen and stays as it is.
  if (targets != std::string::npos) path = path.substr(0, targets) + "/QuillTargets-<build type>.cmake";
  return path;
}

// A prefix path as the packages hold it: libraries in the multiarch folder.
std::string packagedPath(std::string path) {
  const std::string libDir = "/" QUILL_INSTALL_LIBDIR "/";
  // With "lib" and "lib/x86_64-linux-gnu" as the two folders, "/lib/libQuill.so" becomes
  // "/lib/x86_64-linux-gnu/libQuill.so". Paths outside the library folder keep their place.
  if (path.starts_with(libDir)) path = "/" QUILL_DEBIAN_LIBDIR "/" + path.substr(libDir.size());
  return anyBuildType(path);
}

TEST(DebianPackage, HoldWhatThePrefixHoldsButTheExercises) {
  std::map<std::string, std::set<std::string>> packages = debianPackageFiles();
  ASSERT_EQ(packages.size(), 3u) << "packages in " << QUILL_DEBIAN_DIR;

  std::set<std::string> installed, exercises, expected, packaged;
  collectFiles(g_prefix, "", installed);
  collectFiles(QUILL_EXERCISES_PREFIX, "", exercises);
  // If this list were empty, nothing would be taken out below and the exercises would be expected
  // in the packages.
  EXPECT_TRUE(exercises.contains("/" + g_exercisesFolder + "/hello"))
      << "the exercises were not installed on their own";
  for (const std::string &path : installed) {
    if (!exercises.contains(path)) expected.insert(packagedPath(path));
  }
  for (const auto &[package, files] : packages) {
    // These files exist only in the packages, so they are added to what the prefix holds.
    expected.insert("/share/doc/" + package + "/copyright");
    expected.insert("/share/doc/" + package + "/changelog.Debian.gz");
    if (package == "libquill1") expected.insert("/share/lintian/overrides/" + package);
    for (const std::string &path : files) packaged.insert(anyBuildType(path));
  }
  // Equal sets mean that no installed file is left out of the packages and that no package brings
  // an extra one.
  EXPECT_EQ(packaged, expected);
  EXPECT_TRUE(packages["libquill1"].contains("/" QUILL_DEBIAN_LIBDIR "/libQuill.so.1"));
  EXPECT_TRUE(packages["libquill-dev"].contains("/" QUILL_DEBIAN_LIBDIR "/libQuill.so"));
  EXPECT_TRUE(packages["libquill-dev"].contains("/include/quill.h"));
  EXPECT_TRUE(packages["quill"].contains("/bin/crewedit"));
}

TEST(DebianPackage, MultiArchFieldsLetTheLibraryOfSeveralArchitecturesBeInstalled) {
  // In Debian's terms, "same" lets builds for several architectures be installed side by side, and
  // "foreign" lets the package meet dependencies of packages of another architecture.
  for (const auto &[package, multiArch] :
       std::map<std::string, std::string>{{"libquill1", "same"}, {"libquill-dev", "same"}, {"quill", "foreign"}}) {
    auto [field, status] = shell("dpkg-deb --field '" + debianPackageFile(package) + "' Multi-Arch");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(field, multiArch + "\n") << package;
  }
}

// A package of Multi-Arch same is installed for several architectures at
// once only when every file outside the architecture's own folder is the
// same for each: none may name the architecture (a manual page, say).
TEST(DebianPackage, MultiArchSameFilesOutsideTheArchitectureFolderNameNoArchitecture) {
  // Leaves the bare architecture name, "x86_64-linux-gnu" from "lib/x86_64-linux-gnu"; the folder
  // must begin with "lib/".
  const std::string multiarch = std::string(QUILL_DEBIAN_LIBDIR).substr(std::string("lib/").size());
  for (const char *package : {"libquill1", "libquill-dev"}) {
    // Unpacks the package into a temporary folder, leaves out the architecture's own folder and
    // lists the remaining files that contain its name. zgrep also looks inside compressed pages,
    // and sed cuts the temporary root from the paths shown on failure.
    auto [naming, status] = shell("root=$(mktemp -d) && dpkg-deb -x '" + debianPackageFile(package) +
                                  "' \"$root\" && find \"$root/usr\" -path \"$root/usr/lib/" + multiarch +
                                  "\" -prune -o -type f -print | sort | xargs -r zgrep -l -F '" + multiarch +
                                  "' | sed \"s|^$root||\"; rm -rf \"$root\"");
    EXPECT_EQ(naming, "") << package;
  }
}

TEST(DebianPackage, DebuggingDataComesInDbgsymPackages) {
  std::map<std::string, std::set<std::string>> packages = debianPackageFiles(true);
  // Two for the three ordinary packages: the loop below names one for the library and one for the
  // programs, none for libquill-dev.
  ASSERT_EQ(packages.size(), 2u) << "-dbgsym packages in " << QUILL_DEBIAN_DIR;
  for (const char *package : {"libquill1-dbgsym", "quill-dbgsym"}) {
    const std::set<std::string> &files = packages[package];
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string &path) {
      return path.starts_with("/lib/debug/.build-id/") && path.ends_with(".debug");
    })) << package;
    for (const std::string &path : files) {
      EXPECT_TRUE(path.starts_with("/lib/debug/") || path == "/share/doc/" + std::string(package))
          << package << ": " << path;
    }
  }
}

TEST(DebianPackage, DependsComeFromTheLibraries) {
  auto [libraryDepends, libraryStatus] = shell("dpkg-deb --field '" + debianPackageFile("libquill1") + "' Depends");
  EXPECT_EQ(libraryStatus, 0);
  EXPECT_NE(libraryDepends.find("libc6 (>= "), std::string::npos) << libraryDepends;
  // The library must stand by itself; a dependency on another package of the suite would show its
  // name here.
  EXPECT_EQ(libraryDepends.find("quill"), std::string::npos) << libraryDepends;

  auto [programDepends, programStatus] = shell("dpkg-deb --field '" + debianPackageFile("quill") + "' Depends");
  EXPECT_EQ(programStatus, 0);
  EXPECT_NE(programDepends.find("libc6 (>= "), std::string::npos) << programDepends;
  EXPECT_NE(programDepends.find("libquill1 (>= " QUILL_VERSION ")"), std::string::npos) << programDepends;
  // stockpad may be left out of a build, and the dependency on ncurses is expected only when it is
  // there.
  if (pathExists(g_prefix + "/bin/stockpad")) {
    EXPECT_NE(programDepends.find("libncurses6 (>= "), std::string::npos) << programDepends;
  }
}

TEST(DebianPackage, LibraryUpdatesTheLoaderCacheThroughATriggerAndRunsNoScripts) {
  auto [control, status] = shell("dpkg-deb --ctrl-tarfile '" + debianPackageFile("libquill1") + "' | tar -t");
  EXPECT_EQ(status, 0);
  EXPECT_NE(control.find("./triggers\n"), std::string::npos) << control;
  for (const char *script : {"preinst", "postinst", "prerm", "postrm"}) {
    // The member list is searched for the bare name, so a script is found wherever it stands in
    // the control archive.
    EXPECT_EQ(control.find(script), std::string::npos) << control;
  }
  auto [triggers, triggersStatus] =
      shell("dpkg-deb --ctrl-tarfile '" + debianPackageFile("libquill1") + "' | tar -xO ./triggers");
  EXPECT_EQ(triggersStatus, 0);
  std::string activations;  // the file less its comments
  std::istringstream lines(triggers);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("#")) activations += line + "\n";
  }
  // Once comment lines are gone, this must be the only line: it asks dpkg to run the ldconfig
  // trigger, which takes the place of a postinst script.
  EXPECT_EQ(activations, "activate-noawait ldconfig\n") << triggers;
}

TEST(DebianPackage, PkgConfigFileNamesTheSystemPrefix) {
  auto [pcFile, pcStatus] = shell("dpkg-deb --fsys-tarfile '" + debianPackageFile("libquill-dev") +
                                  "' | tar -xO ./usr/" QUILL_DEBIAN_LIBDIR "/pkgconfig/quill.pc");
  EXPECT_EQ(pcStatus, 0);
  // pkg-config builds the other paths from this variable, so the packaged file must name /usr and
  // not the folder of a local installation.
  EXPECT_EQ(pcFile.substr(0, pcFile.find('\n')), "prefix=/usr");
}

}  // namespace
