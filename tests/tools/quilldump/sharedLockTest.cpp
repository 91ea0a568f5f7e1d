// SPDX-License-Identifier: MIT
// The locks quilldump meets: a file locked for writing by another run is
// read once that run lets go; the lock is let go before the records are
// written out; invData.dat, only ever appended to, is read without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dumpFixtures.h"
#include "personnelFixtures.h"

extern char **environ;

namespace {

using namespace quilltest;

// Everything left to read from fd.
std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// quilldump with arguments, its standard output and error on pipes.
struct Dump {
  pid_t pid = -1;
  int out = -1;
  int err = -1;
};

Dump startDump(std::vector<std::string> arguments, int closeInChild) {
  int out[2], err[2];
  Dump dump;
  if (pipe(out) != 0 || pipe(err) != 0) return dump;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, closeInChild);
  const std::string program = quilldump();
  arguments.insert(arguments.begin(), program);
  std::vector<char *> argv;
  for (std::string &argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (posix_spawn(&dump.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) dump.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  dump.out = out[0];
  dump.err = err[0];
  return dump;
}

// Reads fd until it has given text's length, or its end.
std::string readUpTo(int fd, size_t length) {
  std::string said;
  char c;
  while (said.size() < length && read(fd, &c, 1) == 1) said += c;
  return said;
}

int exitStatusOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(QuilldumpLock, WaitsForAnExclusiveLockAndSaysSoOnce) {
  const std::string dir = makeScratchDir();
  const std::string path = dir + "/transSK.dat";
  writeFile(path, packKey('a', 101, 0));
  const int lockFd = open(path.c_str(), O_RDWR);
  ASSERT_EQ(flock(lockFd, LOCK_EX), 0);
  Dump dump = startDump({path}, lockFd);
  ASSERT_GT(dump.pid, 0);

  // The message comes while the lock is held; then the lock is let go.
  const std::string waiting = "quilldump: waiting for " + path + ", in use by another run\n";
  std::string said = readUpTo(dump.err, waiting.size());
  close(lockFd);
  const std::string dumped = readAll(dump.out);
  said += readAll(dump.err);
  const int status = exitStatusOf(dump.pid);
  close(dump.out);
  close(dump.err);
  removeScratchDir(dir);
  EXPECT_EQ(said, waiting);
  EXPECT_EQ(dumped, "transCode,empNo,recNo\na,101,0\n");
  EXPECT_EQ(status, 0);
}

// A pipe that nobody reads blocks the dump, not the writer of the file.
TEST(QuilldumpLock, LockIsLetGoBeforeTheOutputBlocks) {
  const std::string dir = makeScratchDir();
  const std::string path = dir + "/personnelMaster.dat";
  std::vector<PersonnelMasterRecord> records;
  for (int32_t empNo = 100; empNo <= 1000; empNo++) records.push_back(onFile(empNo));
  std::string master;
  for (int copy = 0; copy < 10; copy++) master += packMaster(records);  // far more than a pipe holds
  writeFile(path, master);
  for (const char *option : {"--csv", "--json", "--sql"}) {
    SCOPED_TRACE(option);
    const int writerFd = open(path.c_str(), O_RDWR);
    Dump dump = startDump({option, path}, writerFd);
    ASSERT_GT(dump.pid, 0);
    // Once the first bytes are out, every record is in memory.
    pollfd ready = {dump.out, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 60000), 1);
    const int locked = flock(writerFd, LOCK_EX | LOCK_NB);
    int waiting = 0;
    ioctl(dump.out, FIONREAD, &waiting);
    const pid_t stillRunning = waitpid(dump.pid, nullptr, WNOHANG);
    EXPECT_EQ(locked, 0) << "the writer had to wait for the dump";
    EXPECT_EQ(stillRunning, 0) << "the dump should still wait for its reader";
    EXPECT_GT(waiting, 0);
    close(writerFd);
    kill(dump.pid, SIGKILL);
    exitStatusOf(dump.pid);
    close(dump.out);
    close(dump.err);
  }
  removeScratchDir(dir);
}

// stockpad saves under an exclusive lock: whole records are read past it,
// a record being written is waited for.
TEST(QuilldumpLock, InventoryIsReadWithoutTheLock) {
  const std::string dir = makeScratchDir();
  const std::string path = dir + "/invData.dat";
  const std::string first = packInventory(5, "x", 1, 1, 1), second = packInventory(6, "y", 1, 1, 1);
  writeFile(path, first);
  const int saveFd = open(path.c_str(), O_RDWR | O_APPEND);
  ASSERT_EQ(flock(saveFd, LOCK_EX), 0);
  Dump whole = startDump({path}, saveFd);
  ASSERT_GT(whole.pid, 0);
  EXPECT_EQ(readAll(whole.out), "invNo,description,quantity,cost,unit\n5,x,1,1,1\n");
  EXPECT_EQ(readAll(whole.err), "");
  EXPECT_EQ(exitStatusOf(whole.pid), 0);
  close(whole.out);
  close(whole.err);

  // Half of the second record is on file when the dump looks.
  ASSERT_EQ(write(saveFd, second.data(), 20), 20);
  Dump during = startDump({"--check", path}, saveFd);
  ASSERT_GT(during.pid, 0);
  const std::string waiting = "quilldump: waiting for " + path + ", in use by another run\n";
  std::string said = readUpTo(during.err, waiting.size());
  ASSERT_EQ(write(saveFd, second.data() + 20, second.size() - 20), static_cast<ssize_t>(second.size() - 20));
  close(saveFd);
  said += readAll(during.err);
  EXPECT_EQ(said, waiting);
  EXPECT_EQ(readAll(during.out), "");
  EXPECT_EQ(exitStatusOf(during.pid), 0);
  close(during.out);
  close(during.err);
  removeScratchDir(dir);
}

}  // namespace
