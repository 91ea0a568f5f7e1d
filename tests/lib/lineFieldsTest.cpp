// SPDX-License-Identifier: MIT
// The field checks of the edit rules say of a trimmed field what isNumeric
// says of the same text.
#include "common/lineFields.h"

#include <gtest/gtest.h>

#include <string>

#include "quill.h"

namespace {

TEST(LineFields, DigitAndDecimalChecksAgreeWithIsNumeric) {
  const char *const texts[] = {"",   "0",    "7",     "100",   "1000", "12a",   "a12",   " 1",  "1 ",      ".",
                               "1.", ".5",   "1.5",   "12.50", "1..5", "1.2.3", "-1",    "+1",  "1e3",     "0.0",
                               "..", "\x7f", "9\x7f", "/",     ":",    "5:",    "20.00", "1,5", "\xd9\xa1"};
  for (const char *text : texts) {
    const std::string field(text);
    EXPECT_EQ(funcIsDigitField(field.c_str(), field.size()), isNumeric(text, '0') == '1') << '"' << field << '"';
    EXPECT_EQ(funcIsDecimalField(field.c_str(), field.size()), isNumeric(text, '1') == '1') << '"' << field << '"';
  }
}

// A field ends at its length, whatever follows it in the line.
TEST(LineFields, ChecksEndAtTheFieldsLength) {
  const char line[] = "12.5x,7";
  EXPECT_TRUE(funcIsDecimalField(line, 4));
  EXPECT_FALSE(funcIsDecimalField(line, 5));
  EXPECT_TRUE(funcIsDigitField(line, 2));
  EXPECT_FALSE(funcIsDigitField(line, 3));
}

}  // namespace
