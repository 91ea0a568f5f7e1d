// SPDX-License-Identifier: MIT
// The fields of an input line as the edit rules take them: split off,
// trimmed, and checked for digits as isNumeric checks them.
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

// Split and trimmed in one, a line gives the fields that splitting and then
// trimming gives.
TEST(LineFields, TrimmedFieldsAreTheSplitFieldsTrimmed) {
  const char *const lines[] = {"a,1,b",       " a , 1 ,b ", "\t\tx\t,\v,\r", ",,",         "",     "  ",
                               "a b,c  d, e", "x\r\n",      "1,2\n,3",       "\x7f,\x01a", "\x01", "only"};
  for (FieldEnd ends : {FIELD_ENDS_AT_COMMA, FIELD_ENDS_AT_COMMA_OR_LINE_END}) {
    for (const char *text : lines) {
      std::string expectedLine(text), line(text);
      char *expectedCursor = expectedLine.data();
      char *cursor = line.data();
      for (int field = 0; field < 5; field++) {
        size_t length;
        char *split = funcSplitFieldOfLength(&expectedCursor, ends, &length);
        const bool empty = length == 0;
        const std::string expected = empty ? "" : funcTrimField(split, &length);
        const TrimmedField trimmed = funcSplitTrimmedField(&cursor, ends);
        EXPECT_EQ(trimmed.empty, empty) << '"' << text << "\" field " << field;
        EXPECT_EQ(std::string(trimmed.text, trimmed.length), expected) << '"' << text << "\" field " << field;
        EXPECT_EQ(std::string(trimmed.text), expected) << "ended after its last character";
        EXPECT_EQ(cursor == nullptr, expectedCursor == nullptr);
      }
    }
  }
}

}  // namespace
