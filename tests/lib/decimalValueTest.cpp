// SPDX-License-Identifier: MIT
// funcDecimalValue gives strtod's value, bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/decimalValue.h"

namespace {

// Hands one text to strtod and to funcDecimalValue and compares the bytes of the two doubles,
// because == would let 0.0 and -0.0 pass as equal. One test feeds it hand-picked forms, the other
// counts through amounts of two and three decimals.
void expectAsStrtod(const std::string &text) {
  double expected = strtod(text.c_str(), nullptr);
  double actual = funcDecimalValue(text.c_str());
  ASSERT_EQ(memcmp(&expected, &actual, sizeof expected), 0) << text << ": " << actual << " vs " << expected;
}

TEST(DecimalValue, MatchesStrtodOnEdgeForms) {
  // clang-format off
  for (const char *text : {"0", "12.5", "12.", ".5", ".", "", "35.01", "999.99", "10000.5", "0.1", "0.3",
                           "000000000000012.5", "0000000000000012.5", "123456789012345", "1234567890123456",
                           "9007199254740993", "0.000000000000001", "1.7976931348623157", "12.3.4", "1e5", "-3.5"}) {
    expectAsStrtod(text);
  }
  // clang-format on
}

TEST(DecimalValue, MatchesStrtodOnEveryCentAndMill) {
  char text[32];
  for (int cents = 0; cents <= 1000000; cents++) {
    snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    expectAsStrtod(text);
  }
  // Steps of 7 share no factor with 10, so the last digit still takes every value; 12341 becomes
  // "12.341".
  for (int mills = 0; mills <= 1000000; mills += 7) {
    snprintf(text, sizeof text, "%d.%03d", mills / 1000, mills % 1000);
    expectAsStrtod(text);
  }
}

}  // namespace
