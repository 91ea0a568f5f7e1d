// SPDX-License-Identifier: MIT
// The province lookup and the calendar-date test of the field edits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "transactionDates.h"
#include "transactionRules.h"
#include "personnelDefs.h"

namespace {

TEST(CreweditProvinces, EveryTableCodeMatchesAndNothingElse) {
  ASSERT_EQ(numberOfProvs, 13);
  for (int i = 0; i < numberOfProvs; i++) EXPECT_EQ(funcMatchProv(g_Provinces[i]), '1') << g_Provinces[i];
  // The match is exact: lower or mixed case, a missing or extra letter and a leading blank all
  // fail.
  for (const char *text : {"on", "On", "O", "ONT", "", "XX", " ON"}) EXPECT_EQ(funcMatchProv(text), '0') << text;
}

class CreweditTestDate : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected midnights are UTC seconds, so the zone is set before each test of this fixture.
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

TEST_F(CreweditTestDate, CalendarDatesGiveTheirMidnight) {
  struct Case {
    const char *text;
    time_t midnight;
  };
  for (Case c : {Case{"20240229", 1709164800}, Case{"19700101", 0}, Case{"20261231", 1798675200}}) {
    // Starts at -1 because 19700101 has midnight 0, which a start of 0 could not tell from a value
    // never written.
    time_t midnight = -1;
    EXPECT_EQ(funcTestDate(c.text, &midnight), '1') << c.text;
    EXPECT_EQ(midnight, c.midnight) << c.text;
  }
}

// Dates are remembered once converted: a date met again, and dates that
// share a place among the remembered ones, keep their own midnights.
TEST_F(CreweditTestDate, DatesMetAgainKeepTheirMidnights) {
  struct Case {
    const char *text;
    time_t midnight;
  };
  // The two dates alternate, so each is asked for again right after the other has been converted.
  const Case cases[] = {{"19800121", 317260800},
                        {"19820601", 391737600},
                        {"19800121", 317260800},
                        {"19820601", 391737600},
                        {"19800121", 317260800}};
  for (const Case &c : cases) {
    time_t midnight = -1;
    EXPECT_EQ(funcTestDate(c.text, &midnight), '1') << c.text;
    EXPECT_EQ(midnight, c.midnight) << c.text;
  }
  time_t midnight = 12345;
  // Both differ from the date just converted only in the last place, one lacking it and one with a
  // letter there, and neither may be taken for it or touch midnight.
  EXPECT_EQ(funcTestDate("1980012", &midnight), '0');
  EXPECT_EQ(funcTestDate("1980012x", &midnight), '0');
  EXPECT_EQ(midnight, 12345);
}

TEST_F(CreweditTestDate, OtherTextsAreNotDates) {
  // No leap day in 2023, month 13, day 0, year 0, a sign or blank where a digit belongs, and seven
  // digits.
  for (const char *text : {"20230229", "19001301", "19000100", "00000101", "2024+101", "2024 101", "1980041"}) {
    time_t midnight = 12345;
    EXPECT_EQ(funcTestDate(text, &midnight), '0') << text;
    EXPECT_EQ(midnight, 12345) << text;
  }
}

TEST(CreweditAge, CountsWhole365DayYears) {
  // 365 times 86400 seconds. Leap days are not counted, so 18 is reached a few days before the
  // calendar birthday.
  const time_t year = 31536000;
  EXPECT_EQ(funcAgeInYears(0, 18 * year - 1), 17);
  EXPECT_EQ(funcAgeInYears(0, 18 * year), 18);
  EXPECT_EQ(funcAgeInYears(0, 66 * year - 1), 65);
  // A start later than the end gives 0, not a negative age.
  EXPECT_EQ(funcAgeInYears(100, 50), 0);
}

}  // namespace
