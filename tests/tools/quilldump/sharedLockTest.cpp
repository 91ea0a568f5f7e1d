// SPDX-License-Identifier: MIT
// A file locked for writing by another run is read once that run lets go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "dumpFixtures.h"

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

TEST(QuilldumpLock, WaitsForAnExclusiveLockAndSaysSoOnce) {
  const std::string dir = makeScratchDir();
  const std::string path = dir + "/invData.dat";
  writeFile(path, packInventory(5, "x", 1, 1, 1));
  const int lockFd = open(path.c_str(), O_RDWR);
  ASSERT_EQ(flock(lockFd, LOCK_EX), 0);

  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, lockFd);
  const std::string program = quilldump();
  char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(path.c_str()), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);

  // The message comes while the lock is held; then the lock is let go.
  const std::string waiting = "quilldump: waiting for " + path + ", in use by another run\n";
  std::string said;
  char c;
  while (said.size() < waiting.size() && read(err[0], &c, 1) == 1) said += c;
  close(lockFd);
  const std::string dumped = readAll(out[0]);
  said += readAll(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  close(err[0]);
  removeScratchDir(dir);
  EXPECT_EQ(said, waiting);
  EXPECT_EQ(dumped, "invNo,description,quantity,cost,unit\n5,x,1,1,1\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
