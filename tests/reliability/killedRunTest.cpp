// SPDX-License-Identifier: MIT
// SIGKILL at random points of runs that replace an output: the earlier
// output is gone once the run has started writing, and no piece of the new
// one is left under any name, so the next program of a batch finds no file
// instead of half a batch.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "programRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

struct KilledWriter {
  const char *name;
  const char *program;  // below the build tree
  const char *input;
  std::string (*buildInput)();
  const char *output;
  size_t recordSize;
  size_t records;  // written by a whole run
};

const size_t kLines = 100000;

std::string funcTransactions() {
  std::string text;
  for (size_t n = 0; n < kLines; n++)
    text += "a," + std::to_string(100 + n % 901) +
            ",Smith,J,John,12 Main Street,Toronto,ON,m5v2t6,4165550101,19800412,M,m,20100301,1,22.50,1,2\n";
  return text;
}

// The runs see the real clock (a wrapper process would stand between the
// test and the program it kills): the work orders are of this year and the
// pay period the one before the current one, so the sheets pass.
int funcPassingPayPeriod() {
  const time_t now = time(nullptr);
  tm date;
  gmtime_r(&now, &date);
  return date.tm_yday / 7 - 1;
}

std::string funcTimeSheets() {
  const time_t now = time(nullptr);
  tm date;
  gmtime_r(&now, &date);
  const std::string rest =
      "," + std::to_string(date.tm_year + 1900) + "0001," + std::to_string(funcPassingPayPeriod()) + ",7.5\n";
  std::string text;
  for (size_t n = 0; n < 2 * kLines; n++) text += std::to_string(100 + n % 901) + rest;
  return text;
}

const KilledWriter kWriters[] = {
    {"crewedit", "personnel/crewedit/crewedit", "personnelTransactions.txt", funcTransactions,
     "editedPersonnelTrans.dat", 158, kLines},
    {"hourscheck", "payroll/hourscheck/hourscheck", "timeSheets.txt", funcTimeSheets, "validTimeSheets.dat", 29,
     2 * kLines},
};

void PrintTo(const KilledWriter &c, std::ostream *os) { *os << c.name; }

std::set<std::string> funcNamesIn(const std::string &dir) {
  std::set<std::string> names;
  DIR *d = opendir(dir.c_str());
  while (dirent *entry = d ? readdir(d) : nullptr) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  if (d) closedir(d);
  return names;
}

// The names in dir but the writer's lock file of output that a killed run
// left: empty, for the next run to take over.
std::set<std::string> funcNamesLeft(const std::string &dir, const std::string &output) {
  std::set<std::string> names = funcNamesIn(dir);
  const std::string lock = "." + output + ".lock";
  if (names.count(lock)) {
    EXPECT_EQ(quilltest::readFile(dir + "/" + lock), "");
    names.erase(lock);
  }
  return names;
}

bool funcExists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Starts the program in dir in a process group of its own, with its report
// thrown away, under the time zone of the tests; with preload, that library
// preloaded.
pid_t funcStart(const std::string &dir, const KilledWriter &c, const char *preload = nullptr) {
  const std::string program = quilltest::builtProgram(c.program);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TZ", "UTC", 1);
    if (preload != nullptr) {
      setenv("LD_PRELOAD", preload, 1);
      setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);  // a sanitized run takes the library all the same
    }
    execl(program.c_str(), program.c_str(), (char *)nullptr);
    _exit(127);
  }
  if (pid > 0) setpgid(pid, pid);
  return pid;
}

int funcWait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return status;
}

// Waits until the run has removed the earlier output, the point from which
// it writes its own; false when the run ended first.
bool funcAwaitStart(pid_t pid, const std::string &oldOutput) {
  while (funcExists(oldOutput)) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

class KilledRun : public testing::TestWithParam<KilledWriter> {};

TEST_P(KilledRun, LeavesNeitherTheOldOutputNorAPieceOfTheNewOne) {
  const KilledWriter &c = GetParam();
  if (c.buildInput == funcTimeSheets && funcPassingPayPeriod() < 1)
    GTEST_SKIP() << "no pay period passes in the first two weeks of January";
  const std::string dir = quilltest::makeScratchDir();
  const std::string input = c.buildInput();
  const std::string output = dir + "/" + c.output;
  quilltest::writeFile(dir + "/" + c.input, input);

  // A whole run: how long it writes, and what it leaves.
  quilltest::writeFile(output, "an earlier run's output");
  pid_t pid = funcStart(dir, c);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(funcAwaitStart(pid, output));
  const Clock::time_point started = Clock::now();
  const int whole = funcWait(pid);
  const auto writing = Clock::now() - started;
  ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0);
  ASSERT_EQ(quilltest::readFile(output).size(), c.records * c.recordSize);
  const std::set<std::string> afterWholeRun = funcNamesIn(dir);

  std::random_device device;
  const unsigned seed = device();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int killed = 0;
  for (double point : {0.1, 0.35, 0.6, 0.85}) {
    std::uniform_real_distribution<double> jitter(0.75, 1.25);
    const auto delay = std::chrono::duration_cast<Clock::duration>(writing * point * jitter(random));
    quilltest::writeFile(output, "an earlier run's output");
    pid = funcStart(dir, c);
    ASSERT_GT(pid, 0);
    if (funcAwaitStart(pid, output)) std::this_thread::sleep_for(delay);
    kill(-pid, SIGKILL);
    const int status = funcWait(pid);
    if (WIFSIGNALED(status) && funcExists(output)) {
      // Killed after its output got its name, on the way out: the output is whole.
      EXPECT_EQ(funcNamesLeft(dir, c.output), afterWholeRun) << "killed after " << point << " of the run";
      EXPECT_EQ(quilltest::readFile(output).size(), c.records * c.recordSize);
    } else if (WIFSIGNALED(status)) {
      killed++;
      std::set<std::string> expected = {c.input};
      EXPECT_EQ(funcNamesLeft(dir, c.output), expected) << "killed after " << point << " of the run";
    } else {
      // The run ended before the kill: its output is whole.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(funcNamesLeft(dir, c.output), afterWholeRun);
      EXPECT_EQ(quilltest::readFile(output).size(), c.records * c.recordSize);
    }
  }
  EXPECT_GE(killed, 2) << "the kills came too late to test anything";
  quilltest::removeScratchDir(dir);
}

// Where the file system has no unnamed files, the new output is a hidden
// file: SIGTERM, SIGHUP and SIGINT remove it before they end the run.
TEST_P(KilledRun, SignalledWithoutUnnamedFilesLeavesNoHiddenFile) {
  const KilledWriter &c = GetParam();
  if (c.buildInput == funcTimeSheets && funcPassingPayPeriod() < 1)
    GTEST_SKIP() << "no pay period passes in the first two weeks of January";
  const std::string dir = quilltest::makeScratchDir();
  const std::string output = dir + "/" + c.output;
  quilltest::writeFile(dir + "/" + c.input, c.buildInput());
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signalNumber));
    quilltest::writeFile(output, "an earlier run's output");
    const pid_t pid = funcStart(dir, c, QUILL_NO_UNNAMED_FILES);
    ASSERT_GT(pid, 0);
    if (funcAwaitStart(pid, output)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, signalNumber);
    const int status = funcWait(pid);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signalNumber);
      EXPECT_EQ(funcNamesLeft(dir, c.output), std::set<std::string>{c.input});
    } else {
      ADD_FAILURE() << "the run ended before the signal: " << status;
    }
  }
  quilltest::removeScratchDir(dir);
}

INSTANTIATE_TEST_SUITE_P(Writers, KilledRun, testing::ValuesIn(kWriters),
                         [](const testing::TestParamInfo<KilledWriter> &info) { return std::string(info.param.name); });

}  // namespace
