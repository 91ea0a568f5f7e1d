// SPDX-License-Identifier: MIT
// The edit run's own line reader against the C stream it replaces
// (fgets_wrapper, then the NUL marking): the same lines, texts and results.
#include "editLines.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "common/nulBytes.h"
#include "programRunner.h"
#include "quill.h"

namespace quilltest::common {
namespace {

// Reads one file twice, through fgets_wrapper on a C stream and through the EditInput reader, and
// expects equal lists of ReadLine. Both readers turn each filled buffer into a ReadLine with
// lineOf, so result, text and first-NUL length are compared alike. The fixture writes the bytes to
// a scratch file and runs both readers with the same buffer size; one test gives it chosen line
// forms, the other random bytes.
struct ReadLine {
  int result;
  std::string text;  // up to the terminator, without the NULs that end it
  size_t shown;      // the length of the text up to its first NUL
  bool operator==(const ReadLine &) const = default;
};

// The buffer was filled with LF before the read: its last NUL is the terminator.
ReadLine lineOf(int result, const std::vector<char> &buffer, size_t shown) {
  // Searches from the back because the text may hold NULs of its own. In a buffer of 8 with three
  // characters, a NUL and four LFs, end stops at 4 and the text takes 3 characters.
  size_t end = buffer.size();
  while (end > 0 && buffer[end - 1] != '\0') end--;
  std::string text(buffer.data(), end == 0 ? 0 : end - 1);
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return {result, text, shown};
}

std::vector<ReadLine> readWithStream(const std::string &path, int size) {
  std::vector<ReadLine> lines;
  FILE *file = fopen(path.c_str(), "r");
  std::vector<char> buffer((size_t)size);
  int result;
  while ((result = fgets_wrapper(buffer.data(), size, file)) != FGETS_END_OF_INPUT) {
    // Measured before funcMarkNulBytes gets the buffer to change, so it is the length up to the
    // first NUL as read.
    const size_t shown = strlen(buffer.data());
    if (result == FGETS_LINE_HOLDS_NUL) funcMarkNulBytes(buffer.data(), size);
    lines.push_back(lineOf(result, buffer, shown));
  }
  fclose(file);
  return lines;
}

std::vector<ReadLine> readWithEditInput(const std::string &path, int size) {
  std::vector<ReadLine> lines;
  // One EditInput serves all calls, so each open has to work on whatever state the previous file
  // left.
  static EditInput input;
  EXPECT_EQ(funcOpenEditInput(&input, path.c_str()), 1);
  std::vector<char> buffer((size_t)size);
  for (;;) {
    // Needed before every read: a NUL left by a longer earlier line would otherwise lie behind the
    // new terminator, and lineOf would take it for the end.
    std::fill(buffer.begin(), buffer.end(), '\n');
    const EditLine line = funcReadEditInputLine(&input, buffer.data(), size);
    if (line.result == FGETS_END_OF_INPUT) break;
    lines.push_back(lineOf(line.result, buffer, line.length));
  }
  EXPECT_FALSE(input.failed);
  funcCloseEditInput(&input);
  return lines;
}

class EditLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = makeScratchDir(); }
  void TearDown() override { removeScratchDir(dir); }
  void expectSameLines(const std::string &bytes, int size) {
    const std::string path = dir + "/input.txt";
    writeFile(path, bytes);
    const std::vector<ReadLine> expected = readWithStream(path, size);
    const std::vector<ReadLine> read = readWithEditInput(path, size);
    // Stops here on unequal counts, since the loop indexes both lists by the size of one.
    ASSERT_EQ(read.size(), expected.size()) << testing::PrintToString(bytes) << " size " << size;
    for (size_t i = 0; i < read.size(); i++)
      EXPECT_EQ(read[i], expected[i]) << "line " << i << " of " << testing::PrintToString(bytes) << " size " << size
                                      << ": " << read[i].result << " " << testing::PrintToString(read[i].text)
                                      << " against " << expected[i].result << " "
                                      << testing::PrintToString(expected[i].text);
  }
  std::string dir;
};

TEST_F(EditLinesTest, LineEndsLongLinesAndNulBytesAsTheStreamReadsThem) {
  // Texts with NULs state their length, as a string made from the bare literal would end at the
  // first one.
  const std::string cases[] = {
      "",
      "a,1\n",
      "a,1",
      "a,1\r\n\r\n\n",
      "12345\n123456\n1234567\n12345678\n",
      "123456\r\n1234567\r\n12345678\r\n123456\r",
      "1234567\rx\n1234567\r\r\n",
      std::string("ab\0cd\n", 6),
      std::string("ab\0\0\r\n\0\n", 8),
      std::string("\0\0\0\0\0\0\0\0\0\n", 10),
      std::string("a\0b\0c\0d\0e\n", 10),
      std::string("abcdef\0\r\n", 9),
      "\n\n\r\n",
  };
  // A buffer of 8 holds 7 characters and the terminator, so the digit lines, 6 to 9 bytes with
  // their LF, fall below, on and above that bound.
  for (const std::string &bytes : cases) expectSameLines(bytes, 8);
}

// Lines across the reader's block bounds, long lines among them.
TEST_F(EditLinesTest, RandomLinesAcrossBlocksAsTheStreamReadsThem) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(24);
  const char alphabet[] = {'a', ',', ' ', '\r', '\n', '\0', '7'};
  for (int round = 0; round < 20; round++) {
    std::string bytes;
    const size_t length = round < 10 ? random() % 64 : EDIT_INPUT_BLOCK_SIZE + random() % 300;
    for (size_t i = 0; i < length; i++) {
      const unsigned draw = random() % 40;
      // Draws 0 to 6 of 40 pick from the alphabet and the rest give letters from b to u, so an LF
      // comes about once in 40 bytes and many lines outgrow the buffer.
      bytes += draw < sizeof alphabet ? alphabet[draw] : (char)('b' + draw % 20);
    }
    expectSameLines(bytes, 2 + round % 12);
  }
}

// A file saved with a UTF-8 byte-order mark reads as the same file without
// it; a mark anywhere else is text.
TEST_F(EditLinesTest, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string path = dir + "/input.txt";
  for (const std::string &rest : {std::string("d,104\r\n") + mark + "d,105\n", std::string(""), mark}) {
    writeFile(path, mark + rest);
    const std::vector<ReadLine> read = readWithEditInput(path, 32);
    writeFile(path, rest);
    EXPECT_EQ(read, readWithStream(path, 32)) << testing::PrintToString(rest);
  }
}

}  // namespace
}  // namespace quilltest::common
