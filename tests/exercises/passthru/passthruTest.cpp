// SPDX-License-Identifier: MIT
// passthru copies every byte and adds nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>

#include "programRunner.h"

namespace {

// Includes the zero byte, line ends and the values above 127, which text handling is most likely
// to alter.
std::string funcEveryByteValue() {
  std::string bytes;
  for (int i = 0; i < 256; i++) bytes += static_cast<char>(i);
  return bytes;
}

std::string funcRandomBytes(size_t count) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char &b : bytes) b = static_cast<char>(random());
  return bytes;
}

TEST(Passthru, CopiesInputUnchanged) {
  // From empty input to 1 MiB, with and without a final line end. The explicit length 3 keeps the
  // zero bytes, at the first of which a plain literal would end.
  const std::string inputs[] = {
      "",
      "no line end",
      "two\nlines\r\n",
      std::string("\0\xff\0", 3),
      funcEveryByteValue() + funcEveryByteValue(),
      funcRandomBytes(1 << 20),
  };
  for (const std::string &input : inputs) {
    quilltest::RunOptions options;
    options.stdinBytes = input;
    quilltest::ProgramRun run = quilltest::runProgram(quilltest::builtProgram("exercises/passthru/passthru"), options);
    EXPECT_EQ(run.out, input) << "input of " << input.size() << " bytes";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

TEST(Passthru, FailsWhenItsOutputCannotBeWritten) {
  for (quilltest::StdoutTarget target : {quilltest::StdoutTarget::DevFull, quilltest::StdoutTarget::ClosedPipe}) {
    quilltest::RunOptions options;
    options.stdinBytes = funcRandomBytes(1 << 20);
    options.stdoutTarget = target;
    quilltest::ProgramRun run = quilltest::runProgram(quilltest::builtProgram("exercises/passthru/passthru"), options);
    quilltest::expectReportLost(run, target, "passthru");
  }
}

// A read error (standard input a directory: EISDIR) is no end of input.
TEST(Passthru, FailsWhenItsInputCannotBeRead) {
  const std::string dir = quilltest::makeScratchDir();
  const std::string script = dir + "/fromFolder.sh";
  // The shell opens the folder it runs in as standard input. exec then replaces the shell, so the
  // status is passthru's own.
  quilltest::writeFile(script, "#!/bin/sh\nexec " + quilltest::builtProgram("exercises/passthru/passthru") + " < .\n");
  chmod(script.c_str(), 0755);
  quilltest::ProgramRun run = quilltest::runInDir(dir, script);
  // run already holds the results, so the folder can go before the checks.
  quilltest::removeScratchDir(dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "passthru: standard input could not be read\n");
}

}  // namespace
