// SPDX-License-Identifier: MIT
// Age and employment-date rules against the frozen clock 2026-03-15 12:00 UTC.
#include <gtest/gtest.h>

#include "creweditRun.h"

namespace quilltest::crewedit {
namespace {

struct DateCase {
  const char *name;
  int field;  // 9 birth date, 12 employment date
  const char *date;
  bool passes;
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }

// Ages count 365-day years: four leap days lie between 2008-03-15 and
// 2026-03-15, so the age of 18 is reached four days before the birthday.
const DateCase kDateCases[] = {
    {"EighteenthBirthdayTodayPasses", 9, "20080315", true},
    {"EighteenFourDaysBeforeBirthdayPasses", 9, "20080319", true},
    {"SeventeenFiveDaysBeforeBirthdayFails", 9, "20080320", false},
    {"SixtyFivePasses", 9, "19610315", true},
    {"LastDayOfSixtyFivePasses", 9, "19600401", true},
    {"SixtySixFails", 9, "19600331", false},
    {"BirthDateInFutureFails", 9, "20300101", false},
    {"LeapDayBirthDatePasses", 9, "19800229", true},
    {"EmploymentToday", 12, "20260315", true},
    {"EmploymentTomorrowFails", 12, "20260316", false},
    {"EmploymentLongAgoPasses", 12, "19000101", true},
};

class DateRuleTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateRuleTest, AppliesTheClock) {
  const DateCase &c = GetParam();
  std::string line = addWith(c.field, c.date);
  auto run = runCrewedit(line + "\n");
  std::string head = HEADING + processing(1, line);
  if (c.passes) {
    EXPECT_EQ(run.out.substr(0, head.size() + 13), head + "Valid record ");
    EXPECT_EQ(run.files[EDITED_FILE].size(), 158u);
  } else {
    const char *caption = c.field == 9 ? "Birth Date" : "Employment Date";
    EXPECT_EQ(run.out, head + caption + " is invalid\n" + invalidRecord(1));
    EXPECT_EQ(run.files[EDITED_FILE].size(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Crewedit, DateRuleTest, ::testing::ValuesIn(kDateCases),
                         [](const ::testing::TestParamInfo<DateCase> &info) { return std::string(info.param.name); });

// Dates are local midnights: half an hour into the 16th an hour east of UTC,
// the 16th has begun although it is still the 15th in UTC.
TEST(CreweditDates, EmploymentDateIsComparedAtLocalMidnight) {
  auto options = creweditOptions(addWith(12, "20260316") + "\n");
  options.frozenClock = "2026-03-16 00:30:00";  // local time
  options.environment = {{"TZ", "Etc/GMT-1"}};
  EXPECT_EQ(runCrewedit(options).files[EDITED_FILE].size(), 158u);
}

// Past 2038, where a 32-bit clock has wrapped: an employee of 18 hired that
// day is a valid add, stamped with the time of the run.
TEST(CreweditDates, ClockAfter2038DatesTheRules) {
  auto options = creweditOptions(addWith({{9, "20220315"}, {12, "20400315"}}) + "\n");
  options.frozenClock = "2040-03-15 12:00:00";
  auto run = runCrewedit(options);
  EXPECT_EQ(run.out.find("invalid"), std::string::npos) << run.out;
  ASSERT_EQ(run.files[EDITED_FILE].size(), 158u);
  // 2215425600 seconds, little-endian.
  EXPECT_EQ(run.files[EDITED_FILE].substr(150), std::string("\x40\xb6\x0c\x84\x00\x00\x00\x00", 8));
}

}  // namespace
}  // namespace quilltest::crewedit
