// SPDX-License-Identifier: MIT
// A text field fails for a control character wherever it stands in the
// text, whatever the text's length, and for no other byte.
#include <gtest/gtest.h>

#include <string>

#include "common/editVerdict.h"
#include "transactionRules.h"

namespace {

TransactionVerdict checkLastName(const std::string &lastName) {
  // One verdict serves all calls, so it is cleared before each check to keep an earlier failure
  // out of the next result.
  static EditVerdict verdict;
  funcClearVerdict(&verdict);
  // Every other field is acceptable, so the verdict turns on the last name alone.
  std::string line = "a,569," + lastName +
                     ",Q,First,12 Main St,Halifax,NS,b3h1a1,9025551234,19800131,m,s,20100301,1,"
                     "20.00,2,3";
  return funcCheckTransactionLine(line.data(), &verdict);
}

TEST(CreweditTextFields, ControlCharacterAnywhereInTheTextFails) {
  for (size_t length = 1; length <= 24; length++) {
    // The clean text must pass first; otherwise the failures expected below would prove nothing.
    ASSERT_EQ(checkLastName(std::string(length, 'x')), TRANS_VALID) << length;
    for (size_t at = 0; at < length; at++) {
      for (char control : {'\x01', '\x1f', '\x7f'}) {
        std::string text(length, 'x');
        text[at] = control;
        EXPECT_EQ(checkLastName(text), TRANS_INVALID) << length << " at " << at << " byte " << (int)control;
      }
      // A tab is tried only between other characters, from length 3 on, since at either end it
      // could be trimmed as white space.
      if (at > 0 && at + 1 < length) {
        std::string text(length, 'x');
        text[at] = '\t';
        EXPECT_EQ(checkLastName(text), TRANS_INVALID) << length << " tab at " << at;
      }
    }
  }
}

TEST(CreweditTextFields, BytesAroundTheControlCharactersPass) {
  for (size_t length = 1; length <= 24; length++) {
    // 0x20 and 0x7E border the control characters. The bytes from 0x80 up are negative as signed
    // char, and 0x80, 0x9F and 0xFF would become control characters if their top bit were dropped.
    for (char byte : {'\x20', '\x7e', '\x80', '\xa0', '\xff', '\x9f'}) {
      std::string text(length, byte);
      text.front() = 'x';  // not trimmed
      text.back() = 'x';
      EXPECT_EQ(checkLastName(text), TRANS_VALID) << length << " byte " << (int)(unsigned char)byte;
    }
  }
}

}  // namespace
