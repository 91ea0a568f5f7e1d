// SPDX-License-Identifier: MIT
// hello prints both greetings, and finds libgreet only in lib/ beside itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "programRunner.h"

namespace {

// The blank before each line end is part of the expected output.
const char kGreetings[] = "Hello World! \nHello World2! \n";

// Each test gets its own scratch folder, made before it and removed after it, so no copied library
// is left for the next.
class Hello : public ::testing::Test {
 protected:
  void SetUp() override { scratch = quilltest::makeScratchDir(); }
  void TearDown() override { quilltest::removeScratchDir(scratch); }

  void copyFile(const std::string &from, const std::string &to) {
    quilltest::writeFile(to, quilltest::readFile(from));
    // Only the bytes were copied; the program also needs its execute permission.
    chmod(to.c_str(), 0755);
  }
  std::string makeDir(const std::string &name) {
    std::string dir = scratch + "/" + name;
    // Makes one level only, so "app" must exist before "app/lib".
    mkdir(dir.c_str(), 0755);
    return dir;
  }

  std::string scratch;
  const std::string hello = quilltest::builtProgram("exercises/hello/hello");
  const std::string greet = quilltest::builtProgram("exercises/hello/lib/libgreet.so");
};

TEST_F(Hello, PrintsBothGreetingsWithTheirTrailingBlanks) {
  quilltest::ProgramRun run = quilltest::runProgram(hello);
  EXPECT_EQ(run.out, kGreetings);
  EXPECT_EQ(run.status, 0);
}

TEST_F(Hello, RunsWhereverItsFolderIsMovedWithItsLib) {
  std::string app = makeDir("app");
  makeDir("app/lib");
  copyFile(hello, app + "/hello");
  copyFile(greet, app + "/lib/libgreet.so");
  // Started from an unrelated folder, so the library can only be found relative to the program.
  quilltest::ProgramRun run = quilltest::runInDir(makeDir("elsewhere"), app + "/hello");
  EXPECT_EQ(run.out, kGreetings);
  EXPECT_EQ(run.status, 0);
}

TEST_F(Hello, DoesNotStartWithoutItsLibEvenWhenTheWorkingDirectoryHasOne) {
  std::string app = makeDir("app");
  copyFile(hello, app + "/hello");
  std::string work = makeDir("work");
  makeDir("work/lib");
  // Two decoys, in lib/ and directly in the working directory, cover both relative places a search
  // might try.
  copyFile(greet, work + "/lib/libgreet.so");
  copyFile(greet, work + "/libgreet.so");
  quilltest::ProgramRun run = quilltest::runInDir(work, app + "/hello");
  // 127 is the dynamic loader's exit status when a shared library is missing; main is never
  // reached, hence the empty output.
  EXPECT_EQ(run.status, 127);
  EXPECT_EQ(run.out, "");
  // A shell also gives 127 for a command it cannot find, so the message must name the library.
  EXPECT_NE(run.err.find("libgreet.so"), std::string::npos) << run.err;
}

}  // namespace
