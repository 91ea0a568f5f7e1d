// SPDX-License-Identifier: MIT
// The report-line builder gives printf's bytes, within its bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstring>
#include <cmath>
#include <string>

#include "common/reportLine.h"

namespace {

// Compares the text that the line builder appends with what snprintf or std::to_string gives for
// the same value. Most tests start a ReportLine, append to it and read back text and length
// together, since the length and not a closing NUL marks the end. One test calls funcFormatFixed2
// on a bare buffer, to see how it behaves when the width exceeds the room. The last tests fill the
// line almost or wholly before they append, and expect the surplus to be dropped while the bytes
// already there stay.
std::string fixed2(float value, int width) {
  ReportLine line;
  funcStartLine(&line);
  funcAppendFixed2(&line, value, width);
  return std::string(line.text, line.length);
}

// The star in the format takes its width from the argument before the value, so the format must
// hold a star and one conversion of a double.
std::string printed(const char *format, double value, int width) {
  char text[128];
  snprintf(text, sizeof text, format, width, value);
  return text;
}

// Both sides get the same float, so a cent that has no exact binary form is rounded from the same
// value. The assertion ends the test at the first cent that differs.
TEST(ReportLine, Fixed2MatchesPrintfForEveryCentUpTo10000) {
  for (int cents = 0; cents <= 1000000; cents++) {
    float value = (float)cents / 100.0f;
    ASSERT_EQ(fixed2(value, 6), printed("%*.2f", value, 6)) << cents;
  }
}

// 0.125 and 0.375 are exact in binary and lie halfway between two cents; printf rounds them to the
// even digit, giving 0.12 and 0.38, where rounding half up would give 0.13.
TEST(ReportLine, Fixed2MatchesPrintfOnTiesAndOutsideTheFastRange) {
  const float values[] = {0.125f, 0.375f, 2.675f,  12.125f, 1e-7f,  0.005f,   0.015f,    99999.995f,
                          1e12f,  3e15f,  FLT_MAX, -0.0f,   -12.5f, INFINITY, -INFINITY, NAN};
  for (float value : values) {
    for (int width : {0, 4, 6, 12}) EXPECT_EQ(fixed2(value, width), printed("%*.2f", value, width)) << value;
  }
}

// A width beyond the room: the digits stay whole, blanks are cut before them
// (printf's own path, for values outside the fast range, cuts its end).
TEST(ReportLine, Fixed2WiderThanItsRoomStaysInIt) {
  struct Case {
    float value;
    bool blanksCut;
  };
  for (Case c : {Case{1.5f, true}, Case{-1.5f, false}, Case{3e15f, false}}) {
    for (int width : {(int)FIXED2_TEXT_SIZE - 1, (int)FIXED2_TEXT_SIZE, (int)FIXED2_TEXT_SIZE + 1, 100}) {
      // The eight bytes behind the room keep their fill unless the formatter writes too far.
      char out[FIXED2_TEXT_SIZE + 8];
      memset(out, '#', sizeof out);
      const size_t length = funcFormatFixed2(out, c.value, width);
      const std::string whole = printed("%*.2f", c.value, width);
      ASSERT_LE(length, (size_t)FIXED2_TEXT_SIZE) << c.value << " " << width;
      EXPECT_EQ(std::string(out + FIXED2_TEXT_SIZE, 8), std::string(8, '#')) << c.value << " " << width;
      // With 1.5 and width 100 the whole text is 96 blanks and 1.50, and its last bytes are
      // expected; a value on printf's path keeps the first bytes instead.
      EXPECT_EQ(std::string(out, length), c.blanksCut ? whole.substr(whole.size() - length) : whole.substr(0, length))
          << c.value << " " << width;
      // On printf's path one byte less is left for text, because printf ends what it writes with a
      // NUL.
      EXPECT_EQ(length, std::min(whole.size(), (size_t)FIXED2_TEXT_SIZE - (c.blanksCut ? 0 : 1)))
          << c.value << " " << width;
    }
  }
}

// LLONG_MIN has no positive counterpart in its type, so a conversion that merely negates the value
// would overflow on it.
TEST(ReportLine, IntAndCharMatchPrintf) {
  for (long long value : {0LL, 7LL, -7LL, 10LL, 99LL, 100LL, 1000LL, -12345LL, (long long)INT_MAX, (long long)INT_MIN,
                          LLONG_MAX, LLONG_MIN}) {
    ReportLine line;
    funcStartLine(&line);
    funcAppendInt(&line, value);
    EXPECT_EQ(std::string(line.text, line.length), std::to_string(value));
  }
  ReportLine line;
  funcStartLine(&line);
  funcAppendChar(&line, 'a');
  funcAppendChar(&line, '\0');
  // The explicit length 2 keeps the NUL in the expected string; without it the string would end
  // after the a.
  EXPECT_EQ(std::string(line.text, line.length), std::string("a\0", 2));
}

TEST(ReportLine, FormattedReplacesItsOneConversion) {
  struct Case {
    const char *format;
    const char *expected;
  };
  for (Case c : {Case{"%s is invalid\n", "Wage is invalid\n"}, Case{"3 %s is invalid\n", "3 Wage is invalid\n"},
                 Case{"no conversion\n", "no conversion\n"}}) {
    ReportLine line;
    funcStartLine(&line);
    funcAppendFormatted(&line, c.format, "Wage");
    EXPECT_EQ(std::string(line.text, line.length), c.expected);
  }
}

// Near the end of the line a number keeps what has room, and no more.
TEST(ReportLine, NumberAtTheEndOfTheLineIsCutToItsRoom) {
  const std::string number = std::to_string(LLONG_MIN);
  char fixed[FIXED2_TEXT_SIZE];
  // The formatter fills the buffer and returns its length before the string copies from it. The
  // result may already be shortened to the formatter's own room.
  const std::string wide(fixed, funcFormatFixed2(fixed, 123456.5f, 50));
  for (size_t room = 0; room <= FIXED2_TEXT_SIZE + 2; room++) {
    // Leaves exactly room bytes free: with room 3 the integer shows as -92.
    const std::string before(REPORT_LINE_SIZE - room, 'x');
    ReportLine line;
    funcStartLine(&line);
    funcAppendText(&line, before.c_str());
    funcAppendInt(&line, LLONG_MIN);
    EXPECT_EQ(std::string(line.text, line.length), before + number.substr(0, room)) << room;
    funcStartLine(&line);
    funcAppendText(&line, before.c_str());
    funcAppendFixed2(&line, 123456.5f, 50);
    EXPECT_EQ(std::string(line.text, line.length), before + wide.substr(0, room)) << room;
  }
}

TEST(ReportLine, StopsAtItsSize) {
  ReportLine line;
  funcStartLine(&line);
  std::string piece(100, 'x');
  // The ten pieces offer 1000 bytes, which must be at least REPORT_LINE_SIZE for the later appends
  // to find the line full.
  for (int i = 0; i < 10; i++) funcAppendText(&line, piece.c_str());
  funcAppendInt(&line, 12345);
  funcAppendFixed2(&line, 1.5f, 6);
  funcAppendChar(&line, 'y');
  EXPECT_EQ(line.length, (size_t)REPORT_LINE_SIZE);
  EXPECT_EQ(std::string(line.text, line.length), std::string(REPORT_LINE_SIZE, 'x'));
}

}  // namespace
