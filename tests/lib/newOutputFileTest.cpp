// SPDX-License-Identifier: MIT
// An output that appears under its name only when complete, and the lock
// that a second run waits for.
#include "common/newOutputFile.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// A file larger than many writeback kicks, in pieces that do not fall on
// their bounds, arrives whole.
TEST_F(NewOutputFileTest, FileWrittenInLargePiecesArrivesWhole) {
  std::string bytes(21 * 1024 * 1024 + 13, '\0');
  for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (char)(i * 7 + i / 4093);
  NewOutputFile output;
  ASSERT_EQ(funcOpenNewOutput(&output, name.c_str()), 1);
  const size_t piece = 3 * 1024 * 1024 + 1;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const size_t size = std::min(piece, bytes.size() - at);
    ASSERT_EQ(funcWriteNewOutput(fileno(output.stream), bytes.data() + at, size), size);
  }
  ASSERT_EQ(funcPublishNewOutput(&output), 1);
  EXPECT_TRUE(readFile(name) == bytes);
}

TEST_F(NewOutputFileTest, FileThatMayNotBeWrittenIsKept) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  writeFile(name, "kept");
  chmod(name.c_str(), 0444);
  NewOutputFile output;
  EXPECT_EQ(funcOpenNewOutput(&output, name.c_str()), 0);
  EXPECT_EQ(readFile(name), "kept");
}

// Two runs of one writer: the second waits until the first has named its
// file, then replaces it; the file of the run that ends last stays.
TEST_F(NewOutputFileTest, SecondWriterWaitsForTheFirstAndReplacesItsFile) {
  NewOutputFile first;
  ASSERT_EQ(funcOpenNewOutput(&first, name.c_str()), 1);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t second = fork();
  if (second == 0) {
    for (int fd : {first.writerLock, first.namingFd, fileno(first.stream)}) close(fd);  // the first run's
    dup2(pipeFds[1], 2);
    NewOutputFile output;
    if (funcOpenNewOutput(&output, name.c_str()) != 1) _exit(2);
    fputs("second", output.stream);
    _exit(funcPublishNewOutput(&output) == 1 ? 0 : 1);
  }
  close(pipeFds[1]);
  char said[300] = {0};
  ASSERT_GT(read(pipeFds[0], said, sizeof said - 1), 0);  // the second run waits: its message comes first
  EXPECT_NE(std::string(said).find(": waiting for " + name), std::string::npos) << said;
  close(pipeFds[0]);
  fputs("first", first.stream);
  ASSERT_EQ(funcPublishNewOutput(&first), 1);
  int status = 0;
  waitpid(second, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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

// A reader that opens the name while a writer replaces it waits, saying so
// once, and then reads the new file, not the old one nor nothing.
TEST_F(NewOutputFileTest, ReaderWaitsForTheWriterAndReadsItsNewFile) {
  writeFile(name, "records of an earlier run");
  NewOutputFile output;
  ASSERT_EQ(funcOpenNewOutput(&output, name.c_str()), 1);
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t reader = fork();
  if (reader == 0) {
    for (int fd : {output.writerLock, output.namingFd, fileno(output.stream)}) close(fd);  // the writer's
    dup2(pipeFds[1], 2);
    FILE *file = nullptr;
    if (funcOpenLocked(name.c_str(), "rb", FILE_LOCK_SHARED, LOCK_SAY_WAITING, &file) != LOCK_TAKEN) _exit(2);
    char bytes[64] = {0};
    const size_t got = fread(bytes, 1, sizeof bytes - 1, file);
    _exit(std::string(bytes, got) == "new records" ? 0 : 1);
  }
  close(pipeFds[1]);
  char said[200] = {0};
  ASSERT_GT(read(pipeFds[0], said, sizeof said - 1), 0);  // the reader waits: its message comes first
  EXPECT_EQ(std::string(said),
            std::string(program_invocation_short_name) + ": waiting for " + name + ", in use by another run\n");
  fputs("new records", output.stream);
  ASSERT_EQ(funcPublishNewOutput(&output), 1);
  int status = 0;
  waitpid(reader, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(access((dir + "/.records.dat.lock").c_str(), F_OK) == 0) << "the lock file stays";
  close(pipeFds[0]);
}

// A reader finds a name that is gone after it waited as missing.
TEST_F(NewOutputFileTest, ReaderOfAnOutputThatFailedFindsNoFile) {
  writeFile(name, "records of an earlier run");
  NewOutputFile output;
  ASSERT_EQ(funcOpenNewOutput(&output, name.c_str()), 1);
  const pid_t reader = fork();
  if (reader == 0) {
    for (int fd : {output.writerLock, output.namingFd, fileno(output.stream)}) close(fd);  // the writer's
    FILE *file = nullptr;
    _exit(funcOpenLocked(name.c_str(), "rb", FILE_LOCK_SHARED, LOCK_WAIT_SILENT, &file) == LOCK_NO_FILE ? 0 : 1);
  }
  usleep(50000);
  funcDiscardNewOutput(&output);
  int status = 0;
  waitpid(reader, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(NewOutputFileTest, LockThatIsTakenIsBusyWithoutWaiting) {
  writeFile(name, "");
  const int holder = open(name.c_str(), O_RDONLY);
  ASSERT_EQ(funcLockOpenFile(holder, FILE_LOCK_EXCLUSIVE, name.c_str(), LOCK_NO_WAIT), LOCK_TAKEN);
  const pid_t other = fork();
  if (other == 0) {
    FILE *file = nullptr;
    _exit(funcOpenLocked(name.c_str(), "rb", FILE_LOCK_SHARED, LOCK_NO_WAIT, &file) == LOCK_BUSY && file == nullptr
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  close(holder);
}

// Hidden files of the name that a killed run left (their lock is free) go;
// one whose writer still holds it, and hidden files of other names, stay.
// Only the suite's own hidden files are swept, and only by a run that makes
// one: a user's dated copy of the same name stays.
TEST_F(NewOutputFileTest, StaleHiddenFilesOfTheNameAreRemovedWhereARunMakesOne) {
  const std::string stale = dir + "/.records.dat.quill-new.99999.0";
  const std::string held = dir + "/.records.dat.quill-new.99998.1";
  const std::string other = dir + "/.other.dat.quill-new.99999.0";
  const std::string usersCopy = dir + "/.records.dat.20260314.1";
  for (const std::string &path : {stale, held, other, usersCopy}) writeFile(path, "part");
  const int holder = open(held.c_str(), O_RDWR);
  ASSERT_EQ(funcLockOpenFile(holder, FILE_LOCK_EXCLUSIVE, held.c_str(), LOCK_NO_WAIT), LOCK_TAKEN);
  // nameTakenMeanwhile: another run names the file first, so this one links
  // its own through a hidden name.
  for (bool nameTakenMeanwhile : {false, true}) {
    const pid_t run = fork();
    if (run == 0) {
      NewOutputFile output;
      if (funcOpenNewOutput(&output, name.c_str()) != 1) _exit(1);
      if (nameTakenMeanwhile) writeFile(name, "another run's");
      _exit(funcPublishNewOutput(&output) == 1 ? 0 : 1);
    }
    int status = 0;
    waitpid(run, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(access(stale.c_str(), F_OK) == 0, !nameTakenMeanwhile) << nameTakenMeanwhile;
    for (const std::string &path : {held, other, usersCopy}) EXPECT_EQ(access(path.c_str(), F_OK), 0) << path;
  }
  close(holder);
}

}  // namespace
}  // namespace quilltest::common
