// SPDX-License-Identifier: MIT
// An output that appears under its name only when complete, and the lock
// that a second run waits for.
#include "common/newOutputFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/fileLock.h"
#include "programRunner.h"

namespace quilltest::common {
namespace {

class NewOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = makeScratchDir();
    name = dir + "/records.dat";
  }
  void TearDown() override { removeScratchDir(dir); }
  bool exists() const { return access(name.c_str(), F_OK) == 0; }
  std::string dir, name;
};

TEST_F(NewOutputFileTest, PublishedFileReplacesTheOldOneWhole) {
  writeFile(name, "records of an earlier run");
  NewOutputFile output;
  ASSERT_EQ(funcOpenNewOutput(&output, name.c_str()), 1);
  EXPECT_FALSE(exists()) << "the old file is removed when the run opens its output";
  fputs("new records", output.stream);
  ASSERT_EQ(funcPublishNewOutput(&output), 1);
  EXPECT_EQ(readFile(name), "new records");
  EXPECT_EQ(output.stream, nullptr);
}

TEST_F(NewOutputFileTest, DiscardedOrKilledRunLeavesNoFile) {
  NewOutputFile output;
  ASSERT_EQ(funcOpenNewOutput(&output, name.c_str()), 1);
  fputs("half a run", output.stream);
  funcDiscardNewOutput(&output);
  EXPECT_FALSE(exists());

  pid_t child = fork();
  if (child == 0) {
    NewOutputFile killed;
    if (funcOpenNewOutput(&killed, name.c_str())) {
      fputs("half a run", killed.stream);
      fflush(killed.stream);
    }
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(exists());
}

TEST_F(NewOutputFileTest, FileThatMayNotBeWrittenIsKept) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  writeFile(name, "kept");
  chmod(name.c_str(), 0444);
  NewOutputFile output;
  EXPECT_EQ(funcOpenNewOutput(&output, name.c_str()), 0);
  EXPECT_EQ(readFile(name), "kept");
}

TEST_F(NewOutputFileTest, FileAnotherRunPublishedMeanwhileIsReplaced) {
  NewOutputFile first, second;
  ASSERT_EQ(funcOpenNewOutput(&first, name.c_str()), 1);
  ASSERT_EQ(funcOpenNewOutput(&second, name.c_str()), 1);
  fputs("first", first.stream);
  fputs("second", second.stream);
  ASSERT_EQ(funcPublishNewOutput(&first), 1);
  ASSERT_EQ(funcPublishNewOutput(&second), 1);
  EXPECT_EQ(readFile(name), "second");
}

TEST(FileLock, SecondRunSaysOnceThatItWaitsThenGetsTheLock) {
  const std::string dir = makeScratchDir();
  const std::string path = dir + "/shared.dat";
  writeFile(path, "");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const int holder = open(path.c_str(), O_RDONLY);
  ASSERT_EQ(funcLockOpenFile(holder, FILE_LOCK_EXCLUSIVE, "shared.dat", LOCK_SAY_WAITING), LOCK_TAKEN);

  pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], 2);
    const int fd = open(path.c_str(), O_RDONLY);
    _exit(funcLockOpenFile(fd, FILE_LOCK_SHARED, "shared.dat", LOCK_SAY_WAITING) == LOCK_TAKEN ? 0 : 1);
  }
  close(pipeFds[1]);
  char said[200] = {0};
  ssize_t n = read(pipeFds[0], said, sizeof said - 1);  // the child waits: its message comes first
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(said),
            std::string(program_invocation_short_name) + ": waiting for shared.dat, in use by another run\n");
  funcUnlockFile(holder);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close(holder);
  close(pipeFds[0]);
  removeScratchDir(dir);
}

}  // namespace
}  // namespace quilltest::common
