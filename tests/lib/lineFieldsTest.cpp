// SPDX-License-Identifier: MIT
// The digit check of the edit rules says of a trimmed field what isNumeric
// says of the same text.
#include "common/lineFields.h"

#include <gtest/gtest.h>

#include <string>

#include "quill.h"

namespace {

TEST(LineFields, DigitCheckAgreesWithIsNumeric) {
  const char *const texts[] = {"",   "0",    "7",     "100",   "1000", "12a",   "a12",   " 1",  "1 ",      ".",
                               "1.", ".5",   "1.5",   "12.50", "1..5", "1.2.3", "-1",    "+1",  "1e3",     "0.0",
                               "..", "\x7f", "9\x7f", "/",     ":",    "5:",    "20.00", "1,5", "\xd9\xa1"};
  for (const char *text : texts) {
    const std::string field(text);
    EXPECT_EQ(funcIsDigitField(field.c_str(), field.size()), isNumeric(text, '0') == '1') << '"' << field << '"';
  }
}

// A field ends at its length, whatever follows it in the line.
TEST(LineFields, ChecksEndAtTheFieldsLength) {
  const char line[] = "125x,7";
  EXPECT_TRUE(funcIsDigitField(line, 3));
  EXPECT_FALSE(funcIsDigitField(line, 4));
}

}  // namespace
