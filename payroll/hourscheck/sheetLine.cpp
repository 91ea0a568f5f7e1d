/* SPDX-License-Identifier: MIT */
#include "sheetLine.h"

#include <stddef.h>
#include <string.h>
#include <time.h>

#include "common/editReport.h"
#include "common/editVerdict.h"
#include "common/recordBlocks.h"
#include "common/runClock.h"
#include "common/reportLine.h"
#include "quill.h"
#include "timeSheetFile.h"
#include "timeSheetRules.h"

/* The time-sheet fields lead the valid record in the same order. */
static_assert(offsetof(ValidTimeSheetRecord, hoursWorked) == offsetof(TimeSheetRecord, hoursWorked));

/* The messages of the line in hand. */
static EditVerdict g_lineVerdict;

int funcClear_tsStructRec(void) {
  memset(&g_tsStructRec, 0, sizeof g_tsStructRec);
  return 0;
}

int funcWriteRec(int recordNumber) {
  unsigned char buffer[VALID_TIME_SHEET_RECORD_SIZE];
  memset(buffer, 0, sizeof buffer);
  /* The time-sheet fields sit in g_tsStructRec as in the valid record. */
  funcPackRecord(g_validTimeSheetLayout, VF_EDIT_TIME, &g_tsStructRec, buffer);
  funcStoreTimeField(g_validTimeSheetLayout, VF_EDIT_TIME, buffer, (int64_t)funcRunTime());
  return funcAddRecord(buffer, recordNumber);
}

/* "Valid record (%d), written to file:  %d, %s, %d, %4.2f\n" */
static void funcReportValidRecord(int recordNumber) {
  ReportLine reportStructRec;
  ReportLine *line = &reportStructRec;
  funcStartValidRecordLine(line, recordNumber);
  funcAppendText(line, "  ");
  funcAppendInt(line, g_tsStructRec.empNo);
  funcAddTextField(line, g_tsStructRec.workOrder);
  funcAddIntField(line, g_tsStructRec.payPeriod);
  funcAppendText(line, ", ");
  funcAppendFixed2(line, g_tsStructRec.hoursWorked, 4);
  funcAppendText(line, "\n");
  funcReportLine(line);
}

int funcEditSheetLine(char *line, int readResult, int recordNumber) {
  funcClear_tsStructRec();
  g_CC = '1';
  if (readResult == FGETS_LINE_TOO_LONG) {
    g_CC = '0';
  } else {
    funcClearVerdict(&g_lineVerdict);
    funcEditTimeSheetFields(line, &g_lineVerdict);
    funcPrintVerdict(&g_lineVerdict);
  }
  const bool valid = g_CC == '1' && readResult != FGETS_LINE_HOLDS_NUL; /* a NUL after the fields, too */
  g_CC = '1';
  if (!valid) {
    funcReportNumbered("The invalid record (", recordNumber, "), was not written to the file\n");
    return 1;
  }
  if (funcWriteRec(recordNumber) != 1) return 0;
  funcReportValidRecord(recordNumber);
  return 1;
}
