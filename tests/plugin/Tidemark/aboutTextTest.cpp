// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "aboutText.h"
#include "hostTypes.h"

namespace quilltest::tidemark {

namespace {

// Checks the text helpers behind the about box: versionNumber, buildDateText and aboutMessageText.
// Version cases run as a parameterised suite over VersionCase rows, while dates and messages use
// plain tests. Besides normal input they pin down what malformed or overlong text yields.
struct VersionCase {
  const wchar_t *text;
  double expected;
};

class VersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberTest, ReadsTheProductVersion) {
  EXPECT_DOUBLE_EQ(versionNumber(GetParam().text), GetParam().expected);
}

// Each later part weighs a tenth of the one before: 1,6,2,5 gives 1 + 0.6 + 0.02 + 0.005 = 1.625,
// and 1, 12 gives 1 + 1.2 = 2.2. A space may follow a comma but not precede it.
INSTANTIATE_TEST_SUITE_P(Texts, VersionNumberTest,
                         ::testing::Values(VersionCase{L"1, 6, 0, 0", 1.6}, VersionCase{L"2.5", 2.5},
                                           VersionCase{L"1, 12, 0, 0", 2.2},  // parts are taken as single digits
                                           VersionCase{L"1,6,2,5", 1.625}, VersionCase{L"3, 1", 3.1},
                                           VersionCase{L"  -3.5e1 beta", -35.0}, VersionCase{L"4e", 4.0},
                                           VersionCase{L".5", 0.5}, VersionCase{L"", 0.0}, VersionCase{L"beta", 0.0},
                                           // reading stops at the first part or comma that is missing
                                           VersionCase{L"1, x, 3, 4", 1.0}, VersionCase{L"1 , 6, 0, 0", 1.0},
                                           VersionCase{L"x, 6, 0, 0", 0.0}));

TEST(BuildDateTextTest, WritesYearMonthDayWithPaddedDay) {
  // The compiler's __DATE__ pads a one-digit day with a space, hence the double spaces; the output
  // pads it with a zero.
  const struct {
    const char *compileDate;
    const wchar_t *expected;
  } cases[] = {
      {"Mar  5 2021", L"2021-03-05"}, {"Feb  8 2024", L"2024-02-08"}, {"Jan 31 1999", L"1999-01-31"},
      {"Apr 10 2030", L"2030-04-10"}, {"May  1 2021", L"2021-05-01"}, {"Jun 15 2021", L"2021-06-15"},
      {"Jul  4 2021", L"2021-07-04"}, {"Aug 20 2021", L"2021-08-20"}, {"Sep  9 2021", L"2021-09-09"},
      {"Oct 11 2021", L"2021-10-11"}, {"Nov 30 2021", L"2021-11-30"}, {"Dec 25 2026", L"2026-12-25"},
      {"Xyz 12 2020", L"2020--12"},  // an unknown month adds nothing between the dashes
  };
  for (const auto &c : cases) EXPECT_EQ(std::wstring(buildDateText(c.compileDate)), c.expected);
}

TEST(BuildDateTextTest, MalformedDatesStayInsideTheBuffer) {
  // With nothing to read, the dashes stay and the day becomes 00; the two-letter text ends up in
  // the year's place.
  EXPECT_EQ(std::wstring(buildDateText("")), L"--00");
  EXPECT_EQ(std::wstring(buildDateText("Ma")), L"Ma--00");
  const std::string longYear = "Mar  5 " + std::string(5000, '9');
  // The overlong year is cut so that one place remains for the terminator.
  EXPECT_EQ(std::wstring(buildDateText(longYear.c_str())).size(), messageCapacity - 1);
}

TEST(AboutMessageTextTest, FillsThePatternInOrder) {
  EXPECT_EQ(std::wstring(aboutMessageText(L"Tidemark", L"the makers", 1.6, L"2021-03-05", L"Saves files.")),
            L"Tidemark by the makers\n\nv1.60 (build 2021-03-05)\n\nSaves files.");
}

TEST(AboutMessageTextTest, EmptyVersionBlockShowsEmptyFields) {
  EXPECT_EQ(std::wstring(aboutMessageText(L"", L"", 0.0, L"2021-03-05", L"")), L" by \n\nv0.00 (build 2021-03-05)\n\n");
}

TEST(AboutMessageTextTest, LongStringsAreCutAtTheCapacity) {
  // The first argument alone fills the buffer, so nothing of the pattern after it fits. In fixed
  // notation 1e300 has over 300 digits, which tests the number's formatting too.
  const std::wstring longText(messageCapacity - 1, L'x');
  EXPECT_EQ(
      std::wstring(aboutMessageText(longText.c_str(), longText.c_str(), 1e300, longText.c_str(), longText.c_str())),
      longText);
}

}  // namespace

}  // namespace quilltest::tidemark
