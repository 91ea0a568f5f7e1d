// SPDX-License-Identifier: MIT
// rankdemo's whole output, composed from the sample rows and the order of
// the rows in each table of the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programRunner.h"

namespace {

// Element i of the sample data as a trace row.
const char *const kRows[8] = {
    "Brendan Whitcombe, d, 97, 16,  22.55, ",  "Helen Vasquez, c, 85, 5,  22.55, ",
    "Helen Vasquez, a, 101, 24,  22.55, ",     "Gareth Tolliver, a, 146, 83, 31000.00, ",
    "Brendan Whitcombe, a, 110, 22,  22.55, ", "Rosa Kettleby, a, 132, 37,  12.50, ",
    "Brendan Whitcombe, a, 97, 8,  12.50, ",   "Gareth Tolliver, a, 146, 22,  22.55, ",
};

std::string funcTable(const std::vector<int> &elements) {
  std::string table;
  for (int e : elements) table += std::string("\n") + kRows[e];
  return table + "\n";
}

TEST(Rankdemo, PrintsTheSampleAsReadAfterEachKeyAndSorted) {
  const std::string expected = "\nas read:" + funcTable({0, 1, 2, 3, 4, 5, 6, 7}) + "\nk: 1\n" +
                               funcTable({4, 6, 0, 3, 7, 2, 1, 5}) + "\nk: 2\n" + funcTable({6, 4, 0, 3, 7, 2, 1, 5}) +
                               "\nk: 3\n" + funcTable({6, 4, 0, 7, 3, 2, 1, 5}) +
                               "\nsorted:" + funcTable({6, 4, 0, 7, 3, 2, 1, 5});
  quilltest::ProgramRun run = quilltest::runProgram(quilltest::builtProgram("sortdemo/rankdemo/rankdemo"));
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.files.empty());
}

TEST(Rankdemo, FailsWhenItsOutputCannotBeWritten) {
  quilltest::RunOptions options;
  options.stdoutTarget = quilltest::StdoutTarget::DevFull;
  quilltest::ProgramRun run = quilltest::runProgram(quilltest::builtProgram("sortdemo/rankdemo/rankdemo"), options);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err, "");
}

}  // namespace
