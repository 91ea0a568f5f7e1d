// SPDX-License-Identifier: MIT
// The processing and numbered lines of the edit report print their record
// numbers as printf does, counted up from line to line or met anew.
#include "common/editReport.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// The report printed by print, on a stream of its own.
template <typename Print> std::string reportOf(Print print) {
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  FILE *report = g_reportStream;
  g_reportStream = stream;
  print();
  g_reportStream = report;
  fclose(stream);
  std::string printed(text, size);
  free(text);
  return printed;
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

}  // namespace
