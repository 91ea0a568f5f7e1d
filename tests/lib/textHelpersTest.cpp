// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "quill.h"

namespace {

// Checks the helpers that read lines, trim text and test numbers, dates and letter-digit codes,
// mostly from tables of inputs and expected answers. The line tests go through readAll, which
// reads a string held in memory to its end and keeps each result with its text. Where a helper
// writes to a buffer of a given size, the test sets a known byte just behind that size and checks
// that it is unchanged.
struct LineRead {
  int result;
  std::string text;
};

std::vector<LineRead> readAll(const std::string &input, int size) {
  // The length is passed on its own, so NUL bytes inside the input reach the reader. The cast is
  // needed for the parameter's type; a stream opened for reading leaves the string as it is.
  FILE *stream = fmemopen(const_cast<char *>(input.data()), input.size(), "r");
  std::vector<LineRead> reads;
  std::vector<char> buffer(static_cast<size_t>(size) + 8, 'X');
  for (;;) {
    int result = fgets_wrapper(buffer.data(), size, stream);
    // The text is taken up to the first NUL in the buffer, so what a line held behind a NUL does
    // not show here.
    reads.push_back({result, buffer.data()});
    EXPECT_EQ(buffer[static_cast<size_t>(size)], 'X') << "wrote past the buffer";
    // The end of input is recorded before the loop stops, so the number of reads is one more than
    // the number of lines.
    if (result == FGETS_END_OF_INPUT) break;
  }
  fclose(stream);
  return reads;
}

// A size of 8 leaves 7 characters and the closing NUL. The ten digits are therefore cut to
// 0123456, and their rest is skipped, since the next read gives the last line. That line counts as
// a line although no line end follows it.
TEST(FgetsWrapper, TellsLinesBlankLinesLongLinesAndEndOfInput) {
  auto reads = readAll("ab\r\n\nxyz\n0123456789\nlast", 8);
  ASSERT_EQ(reads.size(), 6u);
  EXPECT_EQ(reads[0].result, FGETS_LINE);
  EXPECT_EQ(reads[0].text, "ab");
  EXPECT_EQ(reads[1].result, FGETS_LINE);
  EXPECT_EQ(reads[1].text, "");
  EXPECT_EQ(reads[2].text, "xyz");
  EXPECT_EQ(reads[3].result, FGETS_LINE_TOO_LONG);
  EXPECT_EQ(reads[3].text, "0123456");
  EXPECT_EQ(reads[4].result, FGETS_LINE);
  EXPECT_EQ(reads[4].text, "last");
  EXPECT_EQ(reads[5].result, FGETS_END_OF_INPUT);
  EXPECT_EQ(reads[5].text, "");
}

// The line end takes no room: seven characters fill a buffer of 8 whether LF or CR LF follows.
TEST(FgetsWrapper, LineThatJustFitsIsWholeWithLfOrCrLf) {
  auto reads = readAll("1234567\n1234567\r\n123456\r\n", 8);
  ASSERT_EQ(reads.size(), 4u);
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(reads[i].result, FGETS_LINE);
    EXPECT_EQ(reads[i].text, "1234567");
  }
  EXPECT_EQ(reads[2].result, FGETS_LINE);
  EXPECT_EQ(reads[2].text, "123456");
}

// A line holding a NUL byte is told apart, wherever the NUL stands, shows as
// text up to it, and does not swallow the next line.
TEST(FgetsWrapper, LineHoldingANulByteIsToldApartAndDoesNotSwallowTheNextLine) {
  using namespace std::string_literals;
  struct Case {
    std::string input;
    int result;
    const char *text;
  };
  // The last row holds 37 bytes before its line feed, too many for a buffer of 32, and also a NUL:
  // being too long is reported before holding a NUL.
  const Case cases[] = {
      {"ab\0cd\nnext\n"s, FGETS_LINE_HOLDS_NUL, "ab"},
      {"abc\0\nnext\n"s, FGETS_LINE_HOLDS_NUL, "abc"},
      {"abc\0\r\nnext\n"s, FGETS_LINE_HOLDS_NUL, "abc"},
      {"\0\nnext\n"s, FGETS_LINE_HOLDS_NUL, ""},
      {"abc\r\nnext\n"s, FGETS_LINE, "abc"},
      {"0123456789\0abcdefghijklmnopqrstuvwxyz\nnext\n"s, FGETS_LINE_TOO_LONG, "0123456789"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    auto reads = readAll(c.input, 32);
    // The line itself, the next one and the end of input: more or fewer reads would mean that a
    // line was split or swallowed.
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].result, c.result);
    EXPECT_EQ(reads[0].text, c.text);
    EXPECT_EQ(reads[1].result, FGETS_LINE);
    EXPECT_EQ(reads[1].text, "next");
  }
  // The last line, without a line end.
  auto last = readAll("ab\0c"s, 32);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].result, FGETS_LINE_HOLDS_NUL);
  EXPECT_EQ(last[0].text, "ab");
}

TEST(LibTrimWhiteSpace, TrimsAndStaysWithinDestination) {
  struct Case {
    const char *source;
    int size;
    const char *expected;
  };
  const Case cases[] = {
      {"  abc \t\r\n", 32, "abc"}, {"   ", 32, ""}, {"", 32, ""}, {" a b ", 32, "a b"},
      {"  abcdefgh  ", 4, "abc"},  {"x", 1, ""},
  };
  for (const auto &c : cases) {
    // It is larger than the largest size used, 32, so the byte behind the given size always lies
    // inside it.
    char destination[40];
    memset(destination, 'Z', sizeof destination);
    libTrimWhiteSpace(destination, c.size, c.source);
    EXPECT_STREQ(destination, c.expected) << c.source;
    EXPECT_EQ(destination[c.size], 'Z') << "wrote past the destination for " << c.source;
  }
}

TEST(IsNumeric, DigitsModeAndDecimalMode) {
  // The two answers are those for mode '0', digits alone, and mode '1', which also allows one
  // decimal point. They are the characters '0' and '1', not numbers. A point needs a digit on at
  // least one side: .5 and 5. pass, a lone point does not.
  struct Case {
    const char *text;
    char digitsMode;
    char decimalMode;
  };
  const Case cases[] = {
      {"0123", '1', '1'},  {"", '0', '0'},   {"12.5", '0', '1'}, {".5", '0', '1'},  {"5.", '0', '1'}, {".", '0', '0'},
      {"1.2.3", '0', '0'}, {"-1", '0', '0'}, {"+1", '0', '0'},   {"1e5", '0', '0'}, {" 1", '0', '0'}, {"10a", '0', '0'},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(isNumeric(c.text, '0'), c.digitsMode) << c.text;
    EXPECT_EQ(isNumeric(c.text, '1'), c.decimalMode) << c.text;
  }
}

// A century year is a leap year when 400 divides it, so 2000 has a 29 February and 1900 has none.
// Years run from 1 to 9999; zero as the answer means that there is no such date.
TEST(CheckDate, GregorianCalendar) {
  EXPECT_NE(check_date(2024, 2, 29), 0);
  EXPECT_EQ(check_date(2023, 2, 29), 0);
  EXPECT_NE(check_date(2000, 2, 29), 0);
  EXPECT_EQ(check_date(1900, 2, 29), 0);
  EXPECT_EQ(check_date(2024, 4, 31), 0);
  EXPECT_NE(check_date(2024, 12, 31), 0);
  EXPECT_EQ(check_date(2024, 13, 1), 0);
  EXPECT_EQ(check_date(2024, 0, 1), 0);
  EXPECT_EQ(check_date(2024, 1, 0), 0);
  EXPECT_EQ(check_date(0, 1, 1), 0);
  EXPECT_NE(check_date(9999, 12, 31), 0);
  EXPECT_EQ(check_date(10000, 1, 1), 0);
}

// Six characters are wanted, letters and digits in turn, in either case. K1A 0B has the right
// length but a blank where a digit belongs.
TEST(FuncTestPC, LetterDigitPattern) {
  EXPECT_EQ(funcTestPC("K1A0B1"), '1');
  EXPECT_EQ(funcTestPC("k1a0b1"), '1');
  EXPECT_EQ(funcTestPC("11A0B1"), '0');
  EXPECT_EQ(funcTestPC("K1A 0B"), '0');
  EXPECT_EQ(funcTestPC("K1A0B"), '0');
  EXPECT_EQ(funcTestPC("K1A0B1X"), '0');
}

TEST(FuncToUpperCase, ConvertsOnlyTheGivenLength) {
  char text[] = "k1a0b1xyz";
  funcToUpperCase(text, 6);
  EXPECT_STREQ(text, "K1A0B1xyz");
  // The text is shorter than the length passed, so the call reaches past its end. The array has
  // room for that, and the zero bytes there must stay zero.
  char shortText[8] = "ab";
  funcToUpperCase(shortText, 6);
  EXPECT_STREQ(shortText, "AB");
}

}  // namespace
