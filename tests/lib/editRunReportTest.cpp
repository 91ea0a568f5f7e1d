// SPDX-License-Identifier: MIT
// The edit run's report read as it is written: every record that a line
// already read calls written is in the output file at that moment, although
// the records reach the file in large blocks.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "programRunner.h"

namespace {

const char kInput[] = "personnelTransactions.txt";
const std::string kValidLine = "Valid record (";
const off_t kRecordSize = 158;
// Many report blocks and several record blocks.
const int kLines = 20000;

// Starts crewedit in dir with its report on the write end of a new pipe;
// returns its pid and leaves the read end in *reportFd.
pid_t funcStartCrewedit(const std::string &dir, int *reportFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::string program = quilltest::builtProgram("personnel/crewedit/crewedit");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(fds[0]);
    close(fds[1]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TZ", "UTC", 1);
    execl(program.c_str(), program.c_str(), (char *)nullptr);
    _exit(127);
  }
  close(fds[1]);
  *reportFd = fds[0];
  return pid;
}

// The size of the largest file in dir, the input aside, that process pid
// holds open (the output being written, named or not); -1 when it holds
// none (it has ended).
off_t funcOutputSizeHeldBy(pid_t pid, const std::string &dir) {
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
    if (path.compare(0, dir.size() + 1, dir + "/") != 0 || path == dir + "/" + kInput) continue;
    struct stat st;
    if (stat(link.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > largest) largest = st.st_size;
  }
  closedir(d);
  return largest;
}

TEST(EditRunReport, EveryRecordALineReadCallsWrittenIsInTheFile) {
  if (quilltest::programsRunWrapped()) GTEST_SKIP() << "a checker would stand between the test and the program";
  signal(SIGPIPE, SIG_IGN);
  const std::string dir = quilltest::makeScratchDir();
  std::string transactions;
  for (int n = 0; n < kLines; n++) transactions += "d,104\n";
  quilltest::writeFile(dir + "/" + kInput, transactions);

  int reportFd = -1;
  const pid_t pid = funcStartCrewedit(dir, &reportFd);
  ASSERT_GT(pid, 0);
  std::string report;
  int validLines = 0;
  size_t counted = 0;  // report bytes searched for valid-record lines
  int checks = 0;      // reads checked while the run held its output
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(reportFd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    report.append(buffer, static_cast<size_t>(got));
    // A line counts from its first bytes: its record was handed over before it.
    for (size_t at; (at = report.find(kValidLine, counted)) != std::string::npos; counted = at + 1) validLines++;
    if (report.size() >= kValidLine.size()) counted = report.size() - kValidLine.size() + 1;
    const off_t size = funcOutputSizeHeldBy(pid, dir);
    if (size < 0) continue;
    checks++;
    ASSERT_GE(size, validLines * kRecordSize) << "after " << report.size() << " report bytes";
  }
  close(reportFd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(validLines, kLines);
  EXPECT_GT(checks, 0) << "the run ended before its report was read";
  EXPECT_EQ(quilltest::readFile(dir + "/editedPersonnelTrans.dat").size(), static_cast<size_t>(kLines * kRecordSize));
  quilltest::removeScratchDir(dir);
}

}  // namespace
