// SPDX-License-Identifier: MIT
// One row per field rule and boundary: the line, the messages it draws and
// whether its record is written.
#include <gtest/gtest.h>

#include "creweditRun.h"

namespace quilltest::crewedit {
namespace {

// Checks the field rules of crewedit with a table in which a row holds one transaction line, the
// messages it must draw and its outcome. FieldCaseTest runs the program once per row and compares
// the report and the size of the edited file. Written means a valid-record line and one 158-byte
// record. Rejected means the messages followed by the invalid-record line and no record. Skipped
// means the invalid-code message alone, again with no record.
enum class Outcome { Written, Rejected, Skipped };

// Rows are filled by position, so a new member belongs at the end with a default, as shown has, or
// the existing rows would shift.
struct FieldCase {
  // Becomes part of the GoogleTest test name, so it must be unique and made of letters, digits and
  // underscores. Decimal points are therefore spelt out, as in Wage12Point5Passes.
  const char *name;
  // Given without its newline, which the test adds. It may hold a carriage return or control
  // characters, since some rows test exactly those.
  std::string line;
  // Compared exactly, so several messages must stand in the order of the fields on the line: a bad
  // last name comes before a bad province. Text after the last expected field counts per comma:
  // ",extra," adds two fields, "extra" and an empty one, so its message is listed twice.
  std::string messages;  // printed between the processing line and the outcome line
  Outcome outcome;
  // Separators around the value pin it to its place: ": a, 100," proves that 0100 was stored as
  // 100. Wages are padded to six characters, so 35.0 is expected as "1,  35.00" with two blanks. A
  // text with a zero byte needs an explicit length, as in the row whose wage code is empty, where
  // 19 counts the zero and the newline.
  std::string shown = {};  // when written: a part of the valid-record line
};

// Pairs on both sides of the length limits: 24 characters pass and 25 fail for the last name,
// street and town, 14 and 15 for the first name. They must stay above the table, because objects
// in one source file are initialized in order and the rows copy these strings.
const std::string X24(24, 'x'), X25(25, 'x'), X14(14, 'x'), X15(15, 'x');

// Field indexes leave out the code: 0 is the employee number, 13 the wage code and 14 the wage.
// addWith starts from a valid line, so a message can be traced to the changed field; changeWith
// leaves the other fields empty. Rows that replace the code letter drop the first character with
// substr(1). Wages meet two rules in turn: 12.49 fails the range, while 35.01 passes it and fails
// the check against wage code 1. With code 2, 999.99 fails that check and 10000 passes.
const FieldCase kFieldCases[] = {
    {"ValidAddIsWritten", joinFields(validAddFields()), "", Outcome::Written,
     "a, 101, Smith, J, John, 1 Main St, Ajax, ON, M5V2T6, 4165550101, 19800412, M, m, 20100301, 1,  22.50, 1, 2\n"},
    // Transaction code
    {"UpperCaseAddIsStoredLowerCase", "A" + addWith(0, "101").substr(1), "", Outcome::Written, ": a, 101,"},
    {"OnlyTheFirstCodeCharacterCounts", "Add" + addWith(0, "101").substr(1), "", Outcome::Written, ": a, 101,"},
    {"CodeFieldStartingWithBlankIsInvalidCode", " " + addWith(0, "101"), INVALID_CODE, Outcome::Skipped},
    {"UnknownCodeIsInvalidCode", "x" + addWith(0, "101").substr(1), INVALID_CODE, Outcome::Skipped},
    {"BlankLineIsInvalidCode", "", INVALID_CODE, Outcome::Skipped},
    // Employee number
    {"EmpNoWithLeadingZeroIsItsValue", addWith(0, "0100"), "", Outcome::Written, ": a, 100,"},
    {"EmpNo1000Passes", addWith(0, "1000"), "", Outcome::Written, ": a, 1000,"},
    {"EmpNo99IsInvalid", addWith(0, "99"), "Employee Number is invalid\n", Outcome::Rejected},
    {"EmpNo1001IsInvalid", addWith(0, "1001"), "Employee Number is invalid\n", Outcome::Rejected},
    {"EmpNoWithLetterIsInvalid", addWith(0, "10a"), "Employee Number is invalid\n", Outcome::Rejected},
    {"EmpNoOfBlanksIsInvalid", addWith(0, "  "), "Employee Number is invalid\n", Outcome::Rejected},
    {"EmpNoHugeIsInvalid", addWith(0, "99999999999999999999"), "Employee Number is invalid\n", Outcome::Rejected},
    {"EmptyEmpNoIsMissingOnAdd", addWith(0, ""), "Employee Number is missing\n", Outcome::Rejected},
    {"EmptyEmpNoIsMissingOnChange", "c,,Smith", "Employee Number is missing\n", Outcome::Rejected},
    {"EmpNoEndsAtCarriageReturn", "c,101\rSmith", "", Outcome::Written, ": c, 101, Smith,"},
    // Texts
    {"LastNameOf24Passes", addWith(1, X24), "", Outcome::Written, ", " + X24 + ", J,"},
    {"LastNameOf25IsInvalid", addWith(1, X25), "Last Name is invalid\n", Outcome::Rejected},
    {"LastNameIsTrimmed", addWith(1, "  Smith \t"), "", Outcome::Written, ": a, 101, Smith, J,"},
    {"EmptyLastNameIsMissingOnAdd", addWith(1, ""), "Last Name is missing\n", Outcome::Rejected},
    {"EmptyLastNameIsLeftEmptyOnChange", changeWith(1, ""), "", Outcome::Written, ": c, 101, , "},
    {"BlankLastNameIsInvalidOnChange", changeWith(1, "   "), "Last Name is invalid\n", Outcome::Rejected},
    {"UpperCaseChangeIsStoredLowerCase", "C" + changeWith(1, "Smith").substr(1), "", Outcome::Written,
     ": c, 101, Smith, "},
    {"ChangeFieldsFollowTheRulesOfAdd", changeWith(3, X15), "First Name is invalid\n", Outcome::Rejected},
    {"ChangeProvinceOutsideTableIsInvalid", changeWith(6, "XX"), "Province is invalid\n", Outcome::Rejected},
    {"ChangePostalCodeOfWrongPatternIsInvalid", changeWith(7, "123456"), "Postal Code is invalid\n", Outcome::Rejected},
    {"ChangeTelephoneWithLetterIsInvalid", changeWith(8, "416555010x"), "Telephone is invalid\n", Outcome::Rejected},
    {"ChangeEmploymentDateInFutureIsInvalid", changeWith(12, "20300101"), "Employment Date is invalid\n",
     Outcome::Rejected},
    {"ChangeProvTaxCodeLetterIsInvalid2", changeWith(16, "x"), "2 Provincial Tax Code is invalid\n", Outcome::Rejected},
    {"InitialMayBeAnyCharacter", addWith(2, "#"), "", Outcome::Written, ", Smith, #, John,"},
    {"InitialOfTwoIsInvalid", addWith(2, "JK"), "Initial is invalid\n", Outcome::Rejected},
    {"FirstNameOf14Passes", addWith(3, X14), "", Outcome::Written, ", J, " + X14 + ", "},
    {"FirstNameOf15IsInvalid", addWith(3, X15), "First Name is invalid\n", Outcome::Rejected},
    {"StreetAddressOf24Passes", addWith(4, X24), "", Outcome::Written, ", John, " + X24 + ", Ajax,"},
    {"StreetAddressOf25IsInvalid", addWith(4, X25), "Street Address is invalid\n", Outcome::Rejected},
    {"TownNameOf24Passes", addWith(5, X24), "", Outcome::Written, ", " + X24 + ", ON,"},
    {"TownNameOf25IsInvalid", addWith(5, X25), "Town Name is invalid\n", Outcome::Rejected},
    // Control characters, which a terminal would act on where the text is shown
    {"EscapeSequenceInLastNameIsInvalid", addWith(1, "Smith\x1b]0;owned\x07"), "Last Name is invalid\n",
     Outcome::Rejected},
    {"TabInsideFirstNameIsInvalid", addWith(3, "Jo\thn"), "First Name is invalid\n", Outcome::Rejected},
    {"DeleteCharacterInStreetAddressIsInvalid", addWith(4, "1 Main\x7fSt"), "Street Address is invalid\n",
     Outcome::Rejected},
    {"ControlCharacterInTownNameIsInvalidOnChange",
     changeWith(5,
                "Aj\x01"
                "ax"),
     "Town Name is invalid\n", Outcome::Rejected},
    {"ControlCharacterAsInitialIsInvalid", addWith(2, "\x1b"), "Initial is invalid\n", Outcome::Rejected},
    {"ByteAbove0x7FInLastNamePasses", addWith(1, "M\xc3\xbcller"), "", Outcome::Written, ": a, 101, M\xc3\xbcller, J,"},
    // Province, postal code, telephone
    {"ProvinceNUPasses", addWith(6, "NU"), "", Outcome::Written, ", Ajax, NU, "},
    {"LowerCaseProvinceIsInvalid", addWith(6, "on"), "Province is invalid\n", Outcome::Rejected},
    {"ProvinceOutsideTableIsInvalid", addWith(6, "XX"), "Province is invalid\n", Outcome::Rejected},
    {"ProvinceOfThreeIsInvalid", addWith(6, "ONT"), "Province is invalid\n", Outcome::Rejected},
    {"LowerCasePostalCodeIsStoredUpperCase", addWith(7, "m5v2t6"), "", Outcome::Written, ", ON, M5V2T6, "},
    {"PostalCodeOfWrongPatternIsInvalid", addWith(7, "M5V 2T"), "Postal Code is invalid\n", Outcome::Rejected},
    {"PostalCodeOfFiveIsInvalid", addWith(7, "M5V2T"), "Postal Code is invalid\n", Outcome::Rejected},
    {"TelephoneOfNineIsInvalid", addWith(8, "416555010"), "Telephone is invalid\n", Outcome::Rejected},
    {"TelephoneWithLetterIsInvalid", addWith(8, "416555010x"), "Telephone is invalid\n", Outcome::Rejected},
    // Dates (the age and future rules are in dateRulesTest)
    {"BirthDateNotOnCalendarIsInvalid", addWith(9, "19800230"), "Birth Date is invalid\n", Outcome::Rejected},
    {"BirthDateWithLetterIsInvalid", addWith(9, "1980O412"), "Birth Date is invalid\n", Outcome::Rejected},
    {"BirthDateOfSevenIsInvalid", addWith(9, "1980041"), "Birth Date is invalid\n", Outcome::Rejected},
    {"EmploymentDateNotOnCalendarIsInvalid", addWith(12, "20100231"), "Employment Date is invalid\n",
     Outcome::Rejected},
    {"EmploymentDateOfNineIsInvalid", addWith(12, "201003011"), "Employment Date is invalid\n", Outcome::Rejected},
    // Sex, marital status, wage code
    {"SexIsStoredAsEntered", addWith(10, "F"), "", Outcome::Written, ", 19800412, F, m, "},
    {"SexOtherLetterIsInvalidWithLowerCaseCaption", addWith(10, "x"), "sex is invalid\n", Outcome::Rejected},
    {"SexOfTwoIsInvalid", addWith(10, "mf"), "sex is invalid\n", Outcome::Rejected},
    {"MaritalStatusUpperCaseSPasses", addWith(11, "S"), "", Outcome::Written, ", M, S, 20100301,"},
    {"MaritalStatusOtherLetterIsInvalid", addWith(11, "d"), "Marital Status is invalid\n", Outcome::Rejected},
    {"WageCode3IsInvalid", addWith(13, "3"), "Wage Code is invalid\n", Outcome::Rejected},
    {"WageCodeOfTwoIsInvalid", addWith(13, "12"), "Wage Code is invalid\n", Outcome::Rejected},
    // Wage and the cross-check with the wage code
    {"WageOfTwoCharactersIsInvalid", addWith(14, "35"), "Wage is invalid\n", Outcome::Rejected},
    {"Wage35Point0Passes", addWith(14, "35.0"), "", Outcome::Written, ", 1,  35.00, 1, 2\n"},
    {"Wage12Point5Passes", addWith(14, "12.5"), "", Outcome::Written, ", 1,  12.50, 1, 2\n"},
    {"Wage12Point4IsInvalid", addWith(14, "12.4"), "Wage is invalid\n", Outcome::Rejected},
    {"Wage12Point49FailsOnlyTheWageRule", addWith(14, "12.49"), "Wage is invalid\n", Outcome::Rejected},
    {"WageNotANumberIsInvalid", addWith(14, "1.2.3"), "Wage is invalid\n", Outcome::Rejected},
    {"WageHugeIsInvalid", changeWith(14, std::string(40, '9') + ".0"), "Wage is invalid\n", Outcome::Rejected},
    {"Wage35WithCode1Passes", addWith(14, "35.00"), "", Outcome::Written},
    {"Wage35Point01WithCode1FailsCrossCheck", addWith(14, "35.01"), "wage is invalid for the given wage code\n",
     Outcome::Rejected},
    {"Wage10000WithCode2Passes", addWith({{13, "2"}, {14, "10000"}}), "", Outcome::Written, ", 2, 10000.00, 1, 2\n"},
    {"Wage10000Point5IsInvalid", addWith(14, "10000.5"), "Wage is invalid\n", Outcome::Rejected},
    {"Wage999Point99WithCode2FailsCrossCheck", addWith({{13, "2"}, {14, "999.99"}}),
     "wage is invalid for the given wage code\n", Outcome::Rejected},
    {"ChangeWithWageCode1AndNoWageFailsCrossCheck", changeWith(13, "1"), "wage is invalid for the given wage code\n",
     Outcome::Rejected},
    {"ChangeWithWageAndNoWageCodeIsNotCrossChecked", changeWith(14, "5000.00"), "", Outcome::Written,
     std::string(", \0, 5000.00, 0, 0\n", 19)},
    // Tax codes: the federal code has one message, the provincial code three
    {"FedTaxCode4Passes", addWith(15, "4"), "", Outcome::Written, ",  22.50, 4, 2\n"},
    {"FedTaxCodeOfTwoIsInvalid", addWith(15, "12"), "Federal Tax Code is invalid\n", Outcome::Rejected},
    {"FedTaxCodeLetterIsInvalid", addWith(15, "x"), "Federal Tax Code is invalid\n", Outcome::Rejected},
    {"FedTaxCode7IsInvalid", addWith(15, "7"), "Federal Tax Code is invalid\n", Outcome::Rejected},
    {"FedTaxCode0IsInvalid", addWith(15, "0"), "Federal Tax Code is invalid\n", Outcome::Rejected},
    {"ProvTaxCode4Passes", addWith(16, "4"), "", Outcome::Written, ",  22.50, 1, 4\n"},
    {"ProvTaxCodeOfTwoIsInvalid3", addWith(16, "12"), "3 Provincial Tax Code is invalid\n", Outcome::Rejected},
    {"ProvTaxCodeOfBlanksIsInvalid3", addWith(16, "  "), "3 Provincial Tax Code is invalid\n", Outcome::Rejected},
    {"ProvTaxCodeLetterIsInvalid2", addWith(16, "x"), "2 Provincial Tax Code is invalid\n", Outcome::Rejected},
    {"ProvTaxCode7IsInvalid1", addWith(16, "7"), "1 Provincial Tax Code is invalid\n", Outcome::Rejected},
    {"ProvTaxCode0IsInvalid1", addWith(16, "0"), "1 Provincial Tax Code is invalid\n", Outcome::Rejected},
    // Several failures, extra and absent fields
    {"EveryFailingFieldIsReported", addWith({{1, X25}, {6, "XX"}}), "Last Name is invalid\nProvince is invalid\n",
     Outcome::Rejected},
    {"ExtraFieldsAreReportedAndIgnored", joinFields(validAddFields()) + ",extra,",
     "\n*****An extra field was found in the employee transaction record. The extra field is ignored.*****\n"
     "\n*****An extra field was found in the employee transaction record. The extra field is ignored.*****\n",
     Outcome::Written},
    {"ShortAddLineHasMissingFields", "a,101,Smith,J,John,1 Main St,Ajax,ON,M5V2T6,4165550101,19800412,M,m,20100301",
     "Wage Code is missing\nWage is missing\nFederal Tax Code is missing\nProvincial Tax Code is missing\n",
     Outcome::Rejected},
    {"AddLineWithoutCommaHasEveryFieldMissing", "a",
     "Employee Number is missing\nLast Name is missing\nInitial is missing\nFirst Name is missing\n"
     "Street Address is missing\nTown Name is missing\nProvince is missing\nPostal Code is missing\n"
     "Telephone is missing\nBirth Date is missing\nsex is missing\nMarital Status is missing\n"
     "Employment Date is missing\nWage Code is missing\nWage is missing\nFederal Tax Code is missing\n"
     "Provincial Tax Code is missing\n",
     Outcome::Rejected},
    {"ShortChangeLineIsWritten", "c,101", "", Outcome::Written, ": c, 101, "},
    // Delete lines
    {"DeleteIsWritten", "D,104", "", Outcome::Written, ": d, 104, "},
    {"DeleteIgnoresTheRestOfTheLine", "d, 0104 ,Smith,anything", "", Outcome::Written, ": d, 104, "},
    {"Delete99IsInvalid1", "d,99", "Employee Number is invalid1\n", Outcome::Rejected},
    {"Delete1001IsInvalid1", "d,1001", "Employee Number is invalid1\n", Outcome::Rejected},
    {"DeleteAbcIsInvalid", "d,abc", "Employee Number is invalid\n", Outcome::Rejected},
    {"DeleteWithEmptyEmpNoIsMissing", "d,,104", "Employee Number is missing\n", Outcome::Rejected},
    {"DeleteWithoutCommaIsMissing", "d", "Employee Number is missing\n", Outcome::Rejected},
};

// Makes a failing row print as its name; without it GoogleTest would dump the bytes of the struct.
void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.name; }

class FieldCaseTest : public ::testing::TestWithParam<FieldCase> {};

// Builds the expected report from the heading, the processing line and the row's messages, then
// branches on the outcome. Written rows are matched by their beginning plus a fragment, the others
// by the whole report.
TEST_P(FieldCaseTest, PrintsItsMessagesAndWritesOnlyValidLines) {
  const FieldCase &c = GetParam();
  // Keeps a row from testing line length by accident. The plain add line has 88 characters, and a
  // town name of 25 in place of Ajax makes it 109, so there is limited room for longer values.
  ASSERT_LE(c.line.size(), 127u) << "the case line must fit the line buffer";
  auto run = runCrewedit(c.line + "\n");
  // Invalid lines are a normal result of editing, so the status stays 0 for rejected and skipped
  // rows too.
  EXPECT_EQ(run.status, 0);
  std::string expected = HEADING + processing(1, c.line) + c.messages;
  if (c.outcome == Outcome::Written) {
    const std::string valid = "Valid record (1), written to file: ";
    // An unexpected message would push the valid-record text out of position and fail here. The
    // assertion ends the test on a mismatch, which also keeps back() below from being called on
    // empty output.
    ASSERT_EQ(run.out.substr(0, expected.size() + valid.size()), expected + valid);
    EXPECT_EQ(run.out.back(), '\n');
    if (!c.shown.empty()) {
      // The search starts behind the messages, because the processing line repeats the input and
      // could otherwise supply the match.
      EXPECT_NE(run.out.find(c.shown, expected.size()), std::string::npos) << run.out;
    }
    // Exactly one record; the bytes inside it are checked in recordBytesTest.
    EXPECT_EQ(run.files[EDITED_FILE].size(), 158u);
  } else {
    // Skipped rows get no invalid-record line, as their invalid-code message is already in the
    // expected text.
    if (c.outcome == Outcome::Rejected) expected += invalidRecord(1);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.files[EDITED_FILE].size(), 0u);
  }
}

// The generator returns the row's name, so a single rule can be run with a filter such as
// *EmpNo99IsInvalid.
INSTANTIATE_TEST_SUITE_P(Crewedit, FieldCaseTest, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quilltest::crewedit
