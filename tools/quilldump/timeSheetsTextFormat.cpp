/* SPDX-License-Identifier: MIT */
/* timeSheets.txt, checked line by line through hourscheck's own field edits;
   nothing is written. */
#include "dataFormat.h"
#include "editMessages.h"
#include "quill.h"
#include "common/editReport.h"
#include "timeSheetDefs.h"
#include "timeSheetLine.h"

static void funcCheckTimeSheets(FILE *file, const char *path) {
  char line[TS_LINE_SIZE];
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, sizeof line, file)) != FGETS_END_OF_INPUT) {
    ++recordNumber;
    funcStartEditMessages();
    if (readResult == FGETS_LINE_TOO_LONG) {
      funcReportLineTooLong(TS_LINE_SIZE - 1);
      g_CC = '0';
    } else {
      funcEditTimeSheetFields(line);
    }
    size_t length;
    const char *messages = funcEndEditMessages(&length);
    if (g_CC == '0') funcReportEditMessages(path, recordNumber, messages, length, g_tsFieldNames, TS_FIELD_COUNT, NULL);
    g_CC = '1';
  }
}

const DataFormat g_timeSheetsTextFormat = {
    g_TimeSheets, 0, NULL, 0, NULL, 0, NULL, funcCheckTimeSheets,
};
