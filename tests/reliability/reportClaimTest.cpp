// SPDX-License-Identifier: MIT
// A report read as it is written: every record that a line already read
// names is in its file at that moment, although records and report go out
// in large blocks. The report is read 4 KiB at a time from a pipe, and the
// file is looked at through /proc after each read.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "frozenClock.h"
#include "personnelFixtures.h"
#include "programRunner.h"

namespace quilltest::reliability {
namespace {

// The size of the largest regular file in dir, other than those named in
// inputs and lock files, that process pid holds open (the output being
// written, named or not); -1 when it holds none (it has ended, or named its
// output and holds only its lock).
off_t funcOutputSizeHeldBy(pid_t pid, const std::string &dir, const std::vector<std::string> &inputs) {
  const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
  DIR *d = opendir(fdDir.c_str());
  if (d == nullptr) return -1;
  off_t largest = -1;
  while (dirent *entry = readdir(d)) {
    const std::string link = fdDir + "/" + entry->d_name;
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    const std::string path(target, static_cast<size_t>(length));
    if (path.compare(0, dir.size() + 1, dir + "/") != 0) continue;
    bool input = path.size() > 5 && path.compare(path.size() - 5, 5, ".lock") == 0;
    for (const std::string &name : inputs) input = input || path == dir + "/" + name;
    struct stat st;
    if (!input && stat(link.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > largest) largest = st.st_size;
  }
  closedir(d);
  return largest;
}

struct ClaimingProgram {
  const char *program;
  std::function<std::map<std::string, std::string>()> inputs;
  std::string namingLine;  // the start of a line that names a record
  off_t recordSize;
  int namingLines;  // in the whole report
};

// Many report blocks and several record blocks.
const int kLines = 20000;

std::string funcRepeated(const std::string &line, int count) {
  std::string text;
  for (int i = 0; i < count; i++) text += line;
  return text;
}

// Every employee added once, then its add given again and again: warnings
// between the adds, so that they fall in several report blocks.
std::map<std::string, std::string> funcRepeatedAdds() {
  std::vector<ValidatedTransRecord> transactions;
  for (int round = 0; round < 30; round++)
    for (int32_t empNo = 100; empNo <= 1000; empNo++) transactions.push_back(addTrans(empNo));
  return {{"editedPersonnelTrans.dat", packEdited(transactions)}, {"transSK.dat", sortedKeysOf(transactions)}};
}

const ClaimingProgram kPrograms[] = {
    {"personnel/crewedit/crewedit",
     [] {
       return std::map<std::string, std::string>{{"personnelTransactions.txt", funcRepeated("d,104\n", kLines)}};
     },
     "Valid record (", 158, kLines},
    {"payroll/hourscheck/hourscheck",
     [] {
       return std::map<std::string, std::string>{{"timeSheets.txt", funcRepeated("100,20260001,9,7.5\n", kLines)}};
     },
     "Valid record (", 29, kLines},
    {"personnel/crewmerge/crewmerge", funcRepeatedAdds, "The record was added", 191, 901},
};

void PrintTo(const ClaimingProgram &c, std::ostream *os) { *os << c.program; }

class ReportClaim : public testing::TestWithParam<ClaimingProgram> {};

TEST_P(ReportClaim, EveryRecordALineReadNamesIsInItsFile) {
  if (programsRunWrapped()) GTEST_SKIP() << "a checker would stand between the test and the program";
  const ClaimingProgram &c = GetParam();
  signal(SIGPIPE, SIG_IGN);
  const std::string dir = makeScratchDir();
  std::vector<std::string> inputs;
  for (const auto &[name, bytes] : c.inputs()) {
    writeFile(dir + "/" + name, bytes);
    inputs.push_back(name);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string program = builtProgram(c.program);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(fds[0]);
    close(fds[1]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TZ", "UTC", 1);
    setenv("LD_PRELOAD", frozenClockPreload(), 1);
    setenv("FAKETIME", kFrozenClock, 1);
    // The sanitizer runtime would refuse a preloaded library otherwise.
    const char *asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    execl(program.c_str(), program.c_str(), (char *)nullptr);
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  close(fds[1]);
  std::string report;
  int namingLines = 0;
  size_t counted = 0;  // report bytes searched for naming lines
  int checks = 0;      // reads checked while the run held its output
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    report.append(buffer, static_cast<size_t>(got));
    // A line counts from its first bytes: its record was written before it.
    for (size_t at; (at = report.find(c.namingLine, counted)) != std::string::npos; counted = at + 1) namingLines++;
    if (report.size() >= c.namingLine.size()) counted = report.size() - c.namingLine.size() + 1;
    const off_t size = funcOutputSizeHeldBy(pid, dir, inputs);
    if (size < 0) continue;
    checks++;
    ASSERT_GE(size, namingLines * c.recordSize) << "after " << report.size() << " report bytes";
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  removeScratchDir(dir);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(namingLines, c.namingLines);
  EXPECT_GT(checks, 0) << "the run ended before its report was read";
}

INSTANTIATE_TEST_SUITE_P(Programs, ReportClaim, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<ClaimingProgram> &info) {
                           const std::string path = info.param.program;
                           return path.substr(path.rfind('/') + 1);
                         });

}  // namespace
}  // namespace quilltest::reliability
