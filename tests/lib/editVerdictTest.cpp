// SPDX-License-Identifier: MIT
// The verdict of an edit's rules stays within its buffers: a long message is
// cut to its text size, messages beyond the capacity are dropped, and the
// messages print in the order they were added.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/editReport.h"
#include "common/editVerdict.h"
#include "stdoutCapture.h"

namespace {

TEST(EditVerdict, LongMessageIsCutToItsTextSize) {
  static EditVerdict verdict;
  funcClearVerdict(&verdict);
  const std::string longText(3 * VERDICT_MESSAGE_SIZE, 'x');
  funcAddVerdictMessage(&verdict, 2, "%s is invalid\n", longText.c_str());
  ASSERT_EQ(verdict.count, 1);
  EXPECT_EQ(verdict.messages[0].field, 2);
  EXPECT_EQ(std::string(verdict.messages[0].text), std::string(VERDICT_MESSAGE_SIZE - 1, 'x'));
}

TEST(EditVerdict, MessagesBeyondTheCapacityAreDropped) {
  static EditVerdict verdict;
  funcClearVerdict(&verdict);
  for (int i = 0; i < VERDICT_CAPACITY + 5; i++) funcAddVerdictMessage(&verdict, VERDICT_LINE, "%d\n", i);
  ASSERT_EQ(verdict.count, VERDICT_CAPACITY);
  EXPECT_STREQ(verdict.messages[VERDICT_CAPACITY - 1].text, (std::to_string(VERDICT_CAPACITY - 1) + "\n").c_str());
}

TEST(EditVerdict, PrintsEveryMessageInOrder) {
  static EditVerdict verdict;
  funcClearVerdict(&verdict);
  funcAddVerdictMessage(&verdict, 0, "%s is missing\n", "Employee Number");
  funcAddVerdictMessage(&verdict, VERDICT_LINE, "%s", "\n*****extra*****\n");
  const std::string printed = quilltest::captureStdout([&] {
    funcPrintVerdict(&verdict);
    funcFlushReport();
  });
  EXPECT_EQ(printed, "Employee Number is missing\n\n*****extra*****\n");
}

}  // namespace
