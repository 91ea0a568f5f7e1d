// SPDX-License-Identifier: MIT
// One time-sheet line per case: the messages it draws and whether its record
// is written.
#include <gtest/gtest.h>

#include "hourscheckRun.h"

namespace {

using namespace quilltest;
using namespace quilltest::hourscheck;

// Runs hourscheck on a file of a single time-sheet line and compares the full report, the exit
// status and the size of the output file. Each row of the table gives the line and the messages it
// should draw; the parameterised test adds the heading, the processing line and, for a rejected
// record, the closing notice. The clock is frozen because the work order and pay period rules
// depend on the current date, and a row may set its own to test their edges.
struct FieldCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char *name;
  // Written without its newline, which the test adds; an empty string therefore stands for a blank
  // line, not for an empty file.
  const char *line;
  // Its beginning also tells the test whether the record counts as written, so a row for a valid
  // record must start with "Valid record".
  const char *report;           // everything after the processing line
  // Null leaves options.frozenClock as it is, and runHourscheck then fills in the default if it is
  // empty.
  const char *clock = nullptr;  // default kFrozenClock: year 2026, current period 10
};

// GoogleTest finds this by argument-dependent lookup. The quotes make blanks at the ends, and an
// empty line, visible in a failure message.
void PrintTo(const FieldCase &c, std::ostream *os) { *os << '"' << c.line << '"'; }

// Shared by rows whose input differs but gives the same record: "0100" is reported as 100, "09" as
// 9 and "7.5" as 7.50.
const char *const kWritten = "Valid record (1), written to file:  100, 20260001, 9, 7.50\n";

// The period is the day of the year, from 0, divided by 7 without remainder, and only the period
// before it passes: 15 January is day 14, period 2, so 1 passes; 8 January is day 7, period 1, so
// 0 would be needed, but the range 1 to 52 refuses it. Within a field the first failing check is
// the only one reported: "01000" fails on length although its value is in range, "099" passes the
// length and fails the range. A failure in one field does not stop the next from being checked.
const FieldCase kFieldCases[] = {
    {"AllFieldsValid", "100,20260001,9,7.5", kWritten},
    {"FieldsAreTrimmed", " 100 ,\t20260001 , 9 , 7.5 ", kWritten},
    {"FieldsAfterTheFourthAreIgnored", "100,20260001,9,7.5,extra,,", kWritten},

    {"EmpNoWithLeadingZeroPasses", "0100,20260001,9,7.5", kWritten},
    {"EmpNoUpperBoundPasses", "1000,20260001,9,7.5", "Valid record (1), written to file:  1000, 20260001, 9, 7.50\n"},
    {"EmpNoOfTwoDigitsFailsTheLength", "99,20260001,9,7.5",
     "Employee Number must have 3 to 4 characters: 100 - 1000.\n"},
    {"EmpNoOfFiveDigitsFailsTheLength", "01000,20260001,9,7.5",
     "Employee Number must have 3 to 4 characters: 100 - 1000.\n"},
    {"EmpNoWithALetterFailsTheDigits", "10a,20260001,9,7.5",
     "Employee Number: some of the characters are not numbers.\n"},
    {"EmpNoAboveRange", "1001,20260001,9,7.5", "Employee Number is out of range: 100 - 1000.\n"},
    {"EmpNoBelowRange", "099,20260001,9,7.5", "Employee Number is out of range: 100 - 1000.\n"},

    {"WorkOrderTenYearsBackPasses", "100,20160001,9,7.5",
     "Valid record (1), written to file:  100, 20160001, 9, 7.50\n"},
    {"WorkOrderElevenYearsBackFails", "100,20150001,9,7.5",
     "Work Order:  the year portion (1'st 4 digits) must be within the last 10 years.\n"},
    {"WorkOrderNextYearFails", "100,20270001,9,7.5",
     "Work Order:  the year portion (1'st 4 digits) must be within the last 10 years.\n"},
    {"WorkOrderWindowFollowsTheClock", "100,20170001,9,7.5",
     "Valid record (1), written to file:  100, 20170001, 9, 7.50\n", "2027-03-15 12:00:00"},
    {"WorkOrderWindowFollowsTheClockOut", "100,20160001,9,7.5",
     "Work Order:  the year portion (1'st 4 digits) must be within the last 10 years.\n", "2027-03-15 12:00:00"},
    {"WorkOrderProjectZeroFails", "100,20260000,9,7.5",
     "Work Order the project number portion (last 4 digits) must be between 0 - 9999.\n"},
    {"WorkOrderProject9999Passes", "100,20269999,9,7.5",
     "Valid record (1), written to file:  100, 20269999, 9, 7.50\n"},
    {"WorkOrderOfSevenCharacters", "100,2026001,9,7.5",
     "Work Order must be exactly eight characters: yyyynnnn (year + project number).\n"},
    {"WorkOrderOfBlanksIsPresentButWrong", "100,   ,9,7.5",
     "Work Order must be exactly eight characters: yyyynnnn (year + project number).\n"},
    {"WorkOrderWithALetter", "100,2026000a,9,7.5", "Work Order: some of the characters are not numbers.\n"},

    {"PayPeriodOneLessThanCurrentPasses", "100,20260001,09,7.5", kWritten},
    {"PayPeriodEqualToCurrentFails", "100,20260001,10,7.5",
     "Pay Period: must be 1 less than the current period, 10.\n"},
    {"PayPeriodTwoLessFails", "100,20260001,8,7.5", "Pay Period: must be 1 less than the current period, 10.\n"},
    {"PayPeriodZeroIsOutOfRange", "100,20260001,0,7.5", "Pay Period: must be a value between 1 and 52.\n"},
    {"PayPeriod53IsOutOfRange", "100,20260001,53,7.5", "Pay Period: must be a value between 1 and 52.\n"},
    {"PayPeriodOfThreeCharacters", "100,20260001,009,7.5", "Pay Period: must have 1 or 2 characters: 1 - 52.\n"},
    {"PayPeriodOfBlanks", "100,20260001, ,7.5", "Pay Period: must have 1 or 2 characters: 1 - 52.\n"},
    {"PayPeriodWithALetter", "100,20260001,9a,7.5", "Pay Period: some characters are not numbers.\n"},
    {"PayPeriodOnFirstOfJanuaryNeverPasses", "100,20260001,1,7.5",
     "Pay Period: must be 1 less than the current period, 0.\n", "2026-01-01 00:00:00"},
    {"PayPeriodOnSeventhOfJanuaryNeverPasses", "100,20260001,1,7.5",
     "Pay Period: must be 1 less than the current period, 0.\n", "2026-01-07 23:59:59"},
    {"PayPeriodOnEighthOfJanuaryShowsPeriodOne", "100,20260001,1,7.5",
     "Pay Period: must be 1 less than the current period, 1.\n", "2026-01-08 00:00:00"},
    {"PayPeriodZeroOnEighthOfJanuaryIsOutOfRange", "100,20260001,0,7.5",
     "Pay Period: must be a value between 1 and 52.\n", "2026-01-08 00:00:00"},
    {"PayPeriodOnFourteenthOfJanuaryNeverPasses", "100,20260001,1,7.5",
     "Pay Period: must be 1 less than the current period, 1.\n", "2026-01-14 23:59:59"},
    {"PayPeriodOneOnFifteenthOfJanuaryPasses", "100,20260001,1,7.5",
     "Valid record (1), written to file:  100, 20260001, 1, 7.50\n", "2026-01-15 00:00:00"},
    {"PayPeriodOneOnTwentyFirstOfJanuaryPasses", "100,20260001,1,7.5",
     "Valid record (1), written to file:  100, 20260001, 1, 7.50\n", "2026-01-21 23:59:59"},
    {"PayPeriodOneOnTwentySecondOfJanuaryFails", "100,20260001,1,7.5",
     "Pay Period: must be 1 less than the current period, 3.\n", "2026-01-22 00:00:00"},
    {"PayPeriod51OnLastDayOfYearPasses", "100,20260001,51,7.5",
     "Valid record (1), written to file:  100, 20260001, 51, 7.50\n", "2026-12-31 23:59:59"},
    {"PayPeriod52OnLastDayOfYearFails", "100,20260001,52,7.5",
     "Pay Period: must be 1 less than the current period, 52.\n", "2026-12-31 23:59:59"},

    {"HoursUpperBoundPasses", "100,20260001,9,60", "Valid record (1), written to file:  100, 20260001, 9, 60.00\n"},
    {"HoursLowerBoundPasses", "100,20260001,9,0.5", "Valid record (1), written to file:  100, 20260001, 9, 0.50\n"},
    {"HoursWithoutLeadingDigitPasses", "100,20260001,9,.5",
     "Valid record (1), written to file:  100, 20260001, 9, 0.50\n"},
    {"HoursQuarterFailsTheIncrement", "100,20260001,9,7.25", "Hours Worked must be within half hour increments.\n"},
    {"HoursAboveRange", "100,20260001,9,60.5", "Hours Worked is out of range: 0.5 - 60.0.\n"},
    {"HoursZeroIsOutOfRange", "100,20260001,9,0", "Hours Worked is out of range: 0.5 - 60.0.\n"},
    {"HoursOfFiveCharactersFailTheLength", "100,20260001,9,10.50",
     "Hours Worked: must have between 1 and 4 characters: 0.5 - 60.0.\n"},
    {"HoursWithTwoPoints", "100,20260001,9,1..5", "Hours Worked: some characters are not numbers.\n"},
    {"HoursWithASign", "100,20260001,9,-1", "Hours Worked: some characters are not numbers.\n"},

    {"BlankLineMissesEveryField", "",
     "Employee Number is missing\nWork Order is missing\nPay Period is missing\nHours Worked is missing\n"},
    {"CommasOnlyMissEveryField", ",,,",
     "Employee Number is missing\nWork Order is missing\nPay Period is missing\nHours Worked is missing\n"},
    {"ShortLineMissesTheAbsentFields", "100,20260001", "Pay Period is missing\nHours Worked is missing\n"},
    {"EmptyFieldBetweenCommas", "100,,9,7.5", "Work Order is missing\n"},
    {"EveryFieldIsEditedAfterAFailure", "99,20150001,0,0",
     "Employee Number must have 3 to 4 characters: 100 - 1000.\n"
     "Work Order:  the year portion (1'st 4 digits) must be within the last 10 years.\n"
     "Pay Period: must be a value between 1 and 52.\n"
     "Hours Worked is out of range: 0.5 - 60.0.\n"},
};

class TimeSheetField : public testing::TestWithParam<FieldCase> {};

TEST_P(TimeSheetField, ReportsTheLineAndWritesOnlyValidRecords) {
  const FieldCase &c = GetParam();
  quilltest::RunOptions options;
  // Under the 2027 clock the oldest work order year accepted moves from 2016 to 2017, which shows
  // that the window follows the clock.
  if (c.clock != nullptr) options.frozenClock = c.clock;
  // The line is the whole input, so its record number is 1 throughout.
  quilltest::ProgramRun run = runHourscheck(std::string(c.line) + "\n", options);
  bool written = std::string(c.report).starts_with("Valid record");
  // For "99,20260001,9,7.5" this gives the heading, the processing line, the length message for
  // the employee number and the notice that record 1 was not written. Comparing the whole text
  // also catches a message too many.
  std::string expected = kHeading + processing(1, c.line) + c.report + (written ? "" : invalid(1));
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.status, 0);
  // A written record takes 29 bytes whatever its values, 100 or 1000, 0.50 or 60.00. For a
  // rejected one the size must be 0; indexing the map gives an empty string if the file is absent,
  // so that passes as well.
  EXPECT_EQ(run.files["validTimeSheets.dat"].size(), written ? 29u : 0u);
}

// Uses the name of each row in place of the running number GoogleTest would give, so a single case
// can be picked with a filter and keeps its name when rows are added.
INSTANTIATE_TEST_SUITE_P(Cases, TimeSheetField, testing::ValuesIn(kFieldCases),
                         [](const testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

}  // namespace
