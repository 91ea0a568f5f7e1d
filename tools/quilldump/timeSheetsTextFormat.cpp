/* SPDX-License-Identifier: MIT */
/* timeSheets.txt, checked line by line through the rules of a time-sheet
   line that hourscheck applies; nothing is written. */
#include "dataFormat.h"
#include "editMessages.h"
#include "quill.h"
#include "common/editReport.h"
#include "common/editVerdict.h"
#include "timeSheetDefs.h"
#include "timeSheetRules.h"

static void funcCheckTimeSheets(FILE *file, const char *path) {
  static EditVerdict verdict;
  char line[TS_LINE_SIZE];
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, sizeof line, file)) != FGETS_END_OF_INPUT) {
    ++recordNumber;
    funcClearVerdict(&verdict);
    g_CC = '1';
    if (readResult == FGETS_LINE_TOO_LONG) {
      funcAddVerdictMessage(&verdict, VERDICT_LINE, LINE_TOO_LONG_FORMAT, TS_LINE_SIZE - 1);
    } else if (funcEditTimeSheetFields(line, &verdict) == '1') {
      continue;
    }
    funcReportVerdict(path, recordNumber, &verdict, g_tsFieldNames);
  }
  g_CC = '1';
}

const DataFormat g_timeSheetsTextFormat = {
    g_TimeSheets, 0, NULL, 0, NULL, 0, NULL, funcCheckTimeSheets,
};
