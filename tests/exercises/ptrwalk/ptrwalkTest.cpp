// SPDX-License-Identifier: MIT
// ptrwalk's nine lines: texts, contents, and how the addresses relate.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "programRunner.h"

namespace {

// Runs the built ptrwalk program once and checks the text it prints. Each output line is split
// into its literal text and the decimal digits that end it, so that fixed wording and varying
// addresses are checked apart. The addresses are compared with one another, since their values can
// differ from run to run.
struct Line {
  std::string text;
  std::string number;
};

// Splits each line into its literal text and its trailing decimal number.
std::vector<Line> funcSplitLines(const std::string &out) {
  std::vector<Line> lines;
  std::istringstream stream(out);
  std::string line;
  while (std::getline(stream, line)) {
    // A line of digits alone, or an empty one, gives npos, and npos + 1 wraps to 0: the text is
    // then empty. For "arr[0]: 0" the last non-digit is at 7, so the number starts at 8.
    size_t digits = line.find_last_not_of("0123456789") + 1;
    lines.push_back({line.substr(0, digits), line.substr(digits)});
  }
  return lines;
}

TEST(Ptrwalk, PrintsNineLinesOfAddressesAndContents) {
  quilltest::ProgramRun run = quilltest::runProgram(quilltest::builtProgram("exercises/ptrwalk/ptrwalk"));
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out.back(), '\n');
  std::vector<Line> lines = funcSplitLines(run.out);
  ASSERT_EQ(lines.size(), 9u) << run.out;
  const char *const texts[9] = {
      "Pointer address 0: ", "arr[0] address: ", "Contents of pointer address 0: ", "arr[0]: ", "---",
      "Pointer address 1: ", "arr[1] address: ", "Contents of pointer address 1: ", "arr[1]: "};
  for (int i = 0; i < 9; i++) EXPECT_EQ(lines[i].text, texts[i]) << "line " << i + 1;
  EXPECT_EQ(lines[4].number, "");
  EXPECT_EQ(lines[2].number, "0");
  EXPECT_EQ(lines[3].number, "0");
  EXPECT_EQ(lines[7].number, "1");
  EXPECT_EQ(lines[8].number, "1");
  for (int i : {0, 1, 5, 6}) {
    ASSERT_FALSE(lines[i].number.empty()) << "line " << i + 1;
    EXPECT_NE(lines[i].number[0], '0') << "line " << i + 1;
  }
  EXPECT_EQ(lines[0].number, lines[1].number);
  EXPECT_EQ(lines[5].number, lines[6].number);
  // The second element must lie 8 bytes behind the first.
  EXPECT_EQ(std::stoull(lines[5].number), std::stoull(lines[0].number) + 8);
}

}  // namespace
