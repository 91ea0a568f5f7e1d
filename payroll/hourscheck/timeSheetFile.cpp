/* SPDX-License-Identifier: MIT */
#include "timeSheetFile.h"

#include <string.h>
#include <time.h>

#include "common/recordBlocks.h"

// Empties the time sheet in hand before a line is edited, and packs a valid one with the current
// time for the record writer.
int funcClear_tsStructRec(void) {
  g_tsStructRec.empNo = 0;
  memset(g_tsStructRec.workOrder, 0, sizeof g_tsStructRec.workOrder);
  g_tsStructRec.payPeriod = 0;
  g_tsStructRec.hoursWorked = 0.0f;
  return 0;
}

int funcWriteRec(int recordNumber) {
  ValidTimeSheetRecord record;
  memset(&record, 0, sizeof record);
  record.sheet = g_tsStructRec;
  record.editTime = (int64_t)time(NULL);
  unsigned char buffer[VALID_TIME_SHEET_RECORD_SIZE] = {0};
  // Packed by the layout table, since the struct in memory may hold padding.
  funcPackRecord(g_validTimeSheetLayout, VALID_TIME_SHEET_FIELD_COUNT, &record, buffer);
  return funcAddRecord(buffer, recordNumber);
}
