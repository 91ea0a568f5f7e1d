// SPDX-License-Identifier: MIT
// The processing and numbered lines of the edit report print their record
// numbers as printf does, counted up from line to line or met anew.
#include "common/editReport.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "stdoutCapture.h"

namespace {

// The report printed by print.
template <typename Print> std::string reportOf(Print print) {
  return quilltest::captureStdout([&] {
    print();
    funcFlushReport();
  });
}

std::string expectedLines(int number) {
  char expected[160];
  snprintf(expected, sizeof expected, "\nprocessing record (%d) : |a,1|\nThe invalid record (%d), was not\n", number,
           number);
  return expected;
}

TEST(EditReport, RecordNumbersCountedUpOrMetAnewPrintAsPrintf) {
  std::vector<int> numbers;
  for (int n = 1; n <= 1200; n++) numbers.push_back(n);
  for (int n : {9999, 10000, 10001, 99999, 100000, 5, 6, 2147483646, INT_MAX, 0, 1, 1999999999, 2000000000, 7, 7})
    numbers.push_back(n);
  for (int n : numbers) {
    const std::string printed = reportOf([n] {
      funcReportProcessing(n, "a,1", 3);
      funcReportNumbered("The invalid record (", n, "), was not\n");
    });
    ASSERT_EQ(printed, expectedLines(n)) << n;
  }
}

// A record's text field, its text at every length with any bytes after its
// terminator, shows as much as strnlen says.
template <size_t N> void expectTextLengthsOf(std::mt19937 &random) {
  for (size_t length = 0; length <= N; length++) {
    for (int round = 0; round < 8; round++) {
      char field[N];
      for (size_t i = 0; i < N; i++) field[i] = (char)(i < length ? 1 + random() % 255 : random() % 256);
      if (length < N) field[length] = '\0';
      ASSERT_EQ(funcFieldTextLength(field), strnlen(field, N)) << N << " " << length;
    }
  }
}

TEST(EditReport, TextFieldLengthIsStrnlen) {
  std::mt19937 random(7);
  expectTextLengthsOf<1>(random);
  expectTextLengthsOf<3>(random);
  expectTextLengthsOf<7>(random);
  expectTextLengthsOf<8>(random);
  expectTextLengthsOf<9>(random);
  expectTextLengthsOf<11>(random);
  expectTextLengthsOf<16>(random);
  expectTextLengthsOf<17>(random);
  expectTextLengthsOf<25>(random);
  expectTextLengthsOf<31>(random);
}

}  // namespace
