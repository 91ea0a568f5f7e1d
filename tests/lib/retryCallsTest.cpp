// SPDX-License-Identifier: MIT
// The retry wrappers: a transfer that signals interrupt and pipes cut short
// still arrives whole, and a failure says what it is.
#include "common/retryCalls.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <pthread.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "programRunner.h"

namespace quilltest::common {
namespace {

void funcIgnoreAlarm(int) {}

// SIGALRM every 200 microseconds, caught without SA_RESTART, so that calls
// blocked on a pipe return early: EINTR, or the bytes moved so far.
class Interrupted : public testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action = {};
    action.sa_handler = funcIgnoreAlarm;
    sigaction(SIGALRM, &action, &before);
    const itimerval every = {{0, 200}, {0, 200}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  void TearDown() override {
    const itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &before, nullptr);
  }
  struct sigaction before = {};
};

std::string funcPattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; i++) bytes[i] = (char)(i * 131 + i / 4099);
  return bytes;
}

// One side of a pipe is slow, so that the other blocks and is interrupted,
// often before it moved a byte (EINTR); only that side takes the signals.
std::string funcThroughPipe(const std::string &sent, bool slowReader, size_t *written) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  std::thread writer([&] {
    if (slowReader) {
      *written = funcWriteAll(fds[1], sent.data(), sent.size());
    } else {
      sigset_t alarm;
      sigemptyset(&alarm);
      sigaddset(&alarm, SIGALRM);
      pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
      for (*written = 0; *written < sent.size(); *written += 4096) {
        usleep(500);
        if (write(fds[1], sent.data() + *written, 4096) != 4096) break;
      }
    }
    close(fds[1]);
  });
  sigset_t alarm, before;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(slowReader ? SIG_BLOCK : SIG_UNBLOCK, &alarm, &before);
  std::string received;
  char piece[4096];
  ssize_t got;
  while ((got = funcReadSome(fds[0], piece, sizeof piece)) > 0) {
    received.append(piece, (size_t)got);
    if (slowReader) usleep(100);
  }
  writer.join();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  close(fds[0]);
  return got == 0 ? received : "read failed";
}

TEST_F(Interrupted, AWriteToASlowReaderArrivesWhole) {
  const std::string sent = funcPattern(2 << 20);
  size_t written = 0;
  EXPECT_TRUE(funcThroughPipe(sent, true, &written) == sent);
  EXPECT_EQ(written, sent.size());
}

TEST_F(Interrupted, AReadFromASlowWriterArrivesWhole) {
  const std::string sent = funcPattern(1 << 20);
  size_t written = 0;
  EXPECT_TRUE(funcThroughPipe(sent, false, &written) == sent);
}

TEST(RetryCalls, PositionedTransfersReachTheirOffsetWhole) {
  const std::string dir = makeScratchDir();
  const int fd = open((dir + "/file").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  const std::string bytes = funcPattern(3 << 20);
  const off_t beyond4GiB = ((off_t)1 << 32) + 7;
  EXPECT_EQ(funcPwriteAll(fd, bytes.data(), bytes.size(), beyond4GiB), bytes.size());
  std::string back(bytes.size(), '\0');
  EXPECT_EQ(funcPreadAll(fd, back.data(), back.size(), beyond4GiB), bytes.size());
  EXPECT_TRUE(back == bytes);
  // A read past the end gets what is there, and errno 0 says it is the end.
  errno = EINVAL;
  EXPECT_EQ(funcPreadAll(fd, back.data(), back.size(), beyond4GiB + 10), bytes.size() - 10);
  EXPECT_EQ(errno, 0);
  close(fd);
  removeScratchDir(dir);
}

TEST(RetryCalls, FailuresSayWhy) {
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  EXPECT_EQ(funcWriteAll(fds[1], "abc", 3), 0u);
  EXPECT_EQ(errno, EPIPE);
  close(fds[1]);
  char byte;
  EXPECT_EQ(funcReadSome(fds[1], &byte, 1), -1);
  EXPECT_EQ(errno, EBADF);
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  EXPECT_LT(funcPwriteAll(full, "abc", 3, 0), 3u);
  EXPECT_EQ(errno, ENOSPC);
  close(full);
}

}  // namespace
}  // namespace quilltest::common
