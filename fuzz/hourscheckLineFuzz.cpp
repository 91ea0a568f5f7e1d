// SPDX-License-Identifier: MIT
// A time-sheet line through the whole edit of hourscheck: the field split,
// every field rule and the record build.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <fcntl.h>

#include "common/recordBlocks.h"
#include "sheetLine.h"
#include "timeSheetDefs.h"
#include "timeSheetFile.h"
#include "timeSheetRules.h"

// Runs each input as a single line through the field edit and traps when an accepted line breaks
// the limits on employee number, work order length or hours. Setup happens once and sends both
// standard output and the record file to /dev/null.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (freopen("/dev/null", "w", stdout) == NULL) return 1;
  const int sink = open("/dev/null", O_WRONLY);
  if (sink < 0) return 1;
  funcAttachRecordFile(sink, VALID_TIME_SHEET_RECORD_SIZE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  char line[TS_LINE_SIZE] = {0};
  // Copies at most one byte less than the buffer, so the zero at its end stays as terminator.
  memcpy(line, data, size < sizeof line - 1 ? size : sizeof line - 1);
  funcClear_tsStructRec();
  g_CC = '1';
  static EditVerdict verdict;
  funcClearVerdict(&verdict);
  if (funcEditTimeSheetFields(line, &verdict) == '1') {
    if (g_tsStructRec.empNo < 100 || g_tsStructRec.empNo > 1000) __builtin_trap();
    if (strlen(g_tsStructRec.workOrder) != 8) __builtin_trap();
    // Written as a negated range so that a NaN traps too.
    if (!(g_tsStructRec.hoursWorked >= 0.5f && g_tsStructRec.hoursWorked <= 60.0f)) __builtin_trap();
    funcWriteRec(1);
    if (!funcFlushRecordBlock()) __builtin_trap();
  }
  return 0;
}
