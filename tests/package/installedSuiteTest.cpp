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

const std::string g_prefix = QUILL_INSTALL_PREFIX;
const std::string g_libDir = g_prefix + "/" + QUILL_INSTALL_LIBDIR;

// How the expected text stands in standard output.
enum class Match { Whole, Start, Within };

// What one installed program does when started with nothing in its
// working directory. Add a row when a program joins the suite.
struct SmokeCase {
  std::string program = {};
  std::string stdinBytes = {};
  std::vector<std::pair<std::string, std::string>> environment = {};
  int status = 0;
  std::string out = {};
  Match match = Match::Whole;
  std::map<std::string, std::string> filesLeft = {};
  std::string suiteLibrary = {};  // the suite's library it loads, if any
};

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
    {.program = "ptrwalk", .status = 0, .out = "\n---\nPointer address 1: ", .match = Match::Within},
    {.program = "passthru",
     .stdinBytes = std::string("any\0bytes\xff", 10),
     .status = 0,
     .out = std::string("any\0bytes\xff", 10)},
    {.program = "hello", .status = 0, .out = "Hello World! \nHello World2! \n", .suiteLibrary = "libgreet.so"},
};

void PrintTo(const SmokeCase &smoke, std::ostream *out) { *out << smoke.program; }

bool pathExists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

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
    lstat((dir + path).c_str(), &st);
    if (S_ISDIR(st.st_mode)) {
      collectFiles(dir, path, files);
    } else {
      files.insert(path);
    }
  }
}

std::vector<std::string> installedPrograms() { return directoryEntries(g_prefix + "/bin"); }

// Standard output of a shell command, and its exit status.
std::pair<std::string, int> shell(const std::string &command) {
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"", -1};
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

RunOptions optionsFor(const SmokeCase &smoke) {
  RunOptions options;
  options.stdinBytes = smoke.stdinBytes;
  options.environment = smoke.environment;
  return options;
}

class InstalledProgram : public testing::TestWithParam<SmokeCase> {
 protected:
  void SetUp() override {
    if (!pathExists(program())) GTEST_SKIP() << GetParam().program << " is not part of this build";
  }
  std::string program() const { return g_prefix + "/bin/" + GetParam().program; }
};

TEST_P(InstalledProgram, RunsFromAWorkingDirectoryOfItsOwn) {
  const SmokeCase &smoke = GetParam();
  ProgramRun run = quilltest::runProgram(program(), optionsFor(smoke));
  EXPECT_EQ(run.status, smoke.status) << run.out << run.err;
  switch (smoke.match) {
    case Match::Whole: EXPECT_EQ(run.out, smoke.out); break;
    case Match::Start: EXPECT_EQ(run.out.substr(0, smoke.out.size()), smoke.out); break;
    case Match::Within: EXPECT_NE(run.out.find(smoke.out), std::string::npos) << run.out; break;
  }
  EXPECT_EQ(run.files, smoke.filesLeft);
}

// Libraries the dynamic loader would load for program, by name, with the
// directories it finds them in (resolved to canonical paths).
std::map<std::string, std::string> loadedLibraries(const std::string &program) {
  RunOptions options;
  options.environment = {{"LD_TRACE_LOADED_OBJECTS", "1"}};
  ProgramRun run = quilltest::runProgram(program, options);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> libraries;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string name, arrow, path;
    fields >> name >> arrow >> path;
    if (arrow != "=>") continue;
    std::string dir = path.substr(0, path.rfind('/'));
    char *resolved = realpath(dir.c_str(), nullptr);
    libraries[name] = resolved != nullptr ? resolved : dir;
    free(resolved);
  }
  return libraries;
}

TEST_P(InstalledProgram, LoadsTheSuiteLibraryInstalledBesideIt) {
  if (quilltest::programsRunWrapped()) GTEST_SKIP() << "the loader would trace the memory checker, not the program";
  const SmokeCase &smoke = GetParam();
  std::map<std::string, std::string> libraries = loadedLibraries(program());
  char *libDir = realpath(g_libDir.c_str(), nullptr);
  ASSERT_NE(libDir, nullptr);
  std::string installedLibDir = libDir;
  free(libDir);
  for (const auto &[name, dir] : libraries) {
    if (name.starts_with("libQuill") || name.starts_with("libgreet")) {
      EXPECT_EQ(dir, installedLibDir) << name;
    }
  }
  if (!smoke.suiteLibrary.empty()) {
    EXPECT_EQ(libraries[smoke.suiteLibrary], installedLibDir);
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, InstalledProgram, testing::ValuesIn(g_smokeCases),
                         [](const testing::TestParamInfo<SmokeCase> &info) { return info.param.program; });

TEST(InstalledSuite, EveryInstalledProgramHasASmokeCase) {
  for (const std::string &name : installedPrograms()) {
    bool known = false;
    for (const SmokeCase &smoke : g_smokeCases) known = known || smoke.program == name;
    EXPECT_TRUE(known) << "add a row for " << name << " to g_smokeCases";
  }
}

TEST(InstalledSuite, ConsumersBuiltWithCMakeAndPkgConfigRun) {
  const char *asan = getenv("ASAN_OPTIONS");
  RunOptions options;
  options.stdinBytes = "line one\r\nline two\n";
  // Under the sanitizer build libQuill brings the sanitizer runtime to a
  // consumer that is not instrumented itself.
  options.environment = {{"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"}};
  for (const char *build : {"cmake", "pkg-config"}) {
    ProgramRun run = quilltest::runProgram(std::string(QUILL_CONSUMERS_DIR) + "/" + build + "/quillConsumer", options);
    EXPECT_EQ(run.status, 0) << build << ": " << run.err;
    EXPECT_EQ(run.out,
              "\nas read:\n3, 10, \n1, 20, \n\nsorted:\n1, 20, \n3, 10, \n"
              "|B3H1A1| 1 1 0 1\n"
              "|line one| 1\n")
        << build;
  }
}

TEST(InstalledSuite, LibraryHasItsSonameAndDevelopmentLink) {
  char target[256] = {0};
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
  for (const std::string &name : installedPrograms()) pages.emplace_back("1", name);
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
    EXPECT_EQ(where, manPath + "/man" + section + "/" + name + "." + section + ".gz\n");
  }
}

// The packages' files under /usr, by package.
std::map<std::string, std::set<std::string>> debianPackageFiles() {
  std::map<std::string, std::set<std::string>> packages;
  for (const std::string &name : directoryEntries(QUILL_DEBIAN_DIR)) {
    if (!name.ends_with(".deb")) continue;
    std::string deb = std::string(QUILL_DEBIAN_DIR) + "/" + name;
    auto [package, packageStatus] = shell("dpkg-deb --field '" + deb + "' Package");
    EXPECT_EQ(packageStatus, 0);
    std::set<std::string> &files = packages[package.substr(0, package.find('\n'))];
    auto [contents, contentsStatus] = shell("dpkg-deb --contents '" + deb + "'");
    EXPECT_EQ(contentsStatus, 0);
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);) {
      if (line[0] == 'd') continue;
      std::istringstream fields(line);
      std::string permissions, owner, size, date, time, path;
      fields >> permissions >> owner >> size >> date >> time >> path;
      files.insert(path.substr(std::string("./usr").size()));
    }
  }
  return packages;
}

std::string debianPackageFile(const std::string &package) {
  for (const std::string &name : directoryEntries(QUILL_DEBIAN_DIR)) {
    if (name.starts_with(package + "_") && name.ends_with(".deb")) return std::string(QUILL_DEBIAN_DIR) + "/" + name;
  }
  return "";
}

// The CMake targets of any build type under one name.
std::string anyBuildType(std::string path) {
  size_t targets = path.find("/QuillTargets-");
  if (targets != std::string::npos) path = path.substr(0, targets) + "/QuillTargets-<build type>.cmake";
  return path;
}

// A prefix path as the packages hold it: libraries in the multiarch folder.
std::string packagedPath(std::string path) {
  const std::string libDir = "/" QUILL_INSTALL_LIBDIR "/";
  if (path.starts_with(libDir)) path = "/" QUILL_DEBIAN_LIBDIR "/" + path.substr(libDir.size());
  return anyBuildType(path);
}

TEST(DebianPackage, HoldWhatThePrefixHoldsButTheExercises) {
  std::map<std::string, std::set<std::string>> packages = debianPackageFiles();
  ASSERT_EQ(packages.size(), 3u) << "packages in " << QUILL_DEBIAN_DIR;

  std::set<std::string> installed, exercises, expected, packaged;
  collectFiles(g_prefix, "", installed);
  collectFiles(QUILL_EXERCISES_PREFIX, "", exercises);
  EXPECT_TRUE(exercises.contains("/bin/hello")) << "the exercises were not installed on their own";
  for (const std::string &path : installed) {
    if (!exercises.contains(path)) expected.insert(packagedPath(path));
  }
  for (const auto &[package, files] : packages) {
    expected.insert("/share/doc/" + package + "/copyright");
    expected.insert("/share/doc/" + package + "/changelog.Debian.gz");
    for (const std::string &path : files) packaged.insert(anyBuildType(path));
  }
  EXPECT_EQ(packaged, expected);
  EXPECT_TRUE(packages["libquill1"].contains("/" QUILL_DEBIAN_LIBDIR "/libQuill.so.1"));
  EXPECT_TRUE(packages["libquill-dev"].contains("/" QUILL_DEBIAN_LIBDIR "/libQuill.so"));
  EXPECT_TRUE(packages["libquill-dev"].contains("/include/quill.h"));
  EXPECT_TRUE(packages["quill"].contains("/bin/crewedit"));
}

TEST(DebianPackage, DependsComeFromTheLibraries) {
  auto [libraryDepends, libraryStatus] = shell("dpkg-deb --field '" + debianPackageFile("libquill1") + "' Depends");
  EXPECT_EQ(libraryStatus, 0);
  EXPECT_NE(libraryDepends.find("libc6 (>= "), std::string::npos) << libraryDepends;
  EXPECT_EQ(libraryDepends.find("quill"), std::string::npos) << libraryDepends;

  auto [programDepends, programStatus] = shell("dpkg-deb --field '" + debianPackageFile("quill") + "' Depends");
  EXPECT_EQ(programStatus, 0);
  EXPECT_NE(programDepends.find("libc6 (>= "), std::string::npos) << programDepends;
  if (pathExists(g_prefix + "/bin/stockpad")) {
    EXPECT_NE(programDepends.find("libncurses6 (>= "), std::string::npos) << programDepends;
  }
}

TEST(DebianPackage, LibraryUpdatesTheLoaderCacheThroughATriggerAndRunsNoScripts) {
  auto [control, status] = shell("dpkg-deb --ctrl-tarfile '" + debianPackageFile("libquill1") + "' | tar -t");
  EXPECT_EQ(status, 0);
  EXPECT_NE(control.find("./triggers\n"), std::string::npos) << control;
  for (const char *script : {"preinst", "postinst", "prerm", "postrm"}) {
    EXPECT_EQ(control.find(script), std::string::npos) << control;
  }
  auto [triggers, triggersStatus] =
      shell("dpkg-deb --ctrl-tarfile '" + debianPackageFile("libquill1") + "' | tar -xO ./triggers");
  EXPECT_EQ(triggersStatus, 0);
  EXPECT_EQ(triggers, "activate-noawait ldconfig\n");
}

TEST(DebianPackage, PkgConfigFileNamesTheSystemPrefix) {
  auto [pcFile, pcStatus] = shell("dpkg-deb --fsys-tarfile '" + debianPackageFile("libquill-dev") +
                                  "' | tar -xO ./usr/" QUILL_DEBIAN_LIBDIR "/pkgconfig/quill.pc");
  EXPECT_EQ(pcStatus, 0);
  EXPECT_EQ(pcFile.substr(0, pcFile.find('\n')), "prefix=/usr");
}

}  // namespace
