/* SPDX-License-Identifier: MIT */
/* hourscheck: edits timeSheets.txt and writes the valid time sheets to
   validTimeSheets.dat, reporting every line on standard output. */
#include "common/programArguments.h"
#include "editRun.h"
#include "sheetLine.h"
#include "timeSheetDefs.h"
#include "timeSheetFile.h"

static const EditProgram g_hourscheckProgram = {
    "\nTime Sheets Transaction Report\n\n", g_TimeSheets, g_ValidTimeSheets,
    VALID_TIME_SHEET_RECORD_SIZE,           TS_LINE_SIZE, funcEditSheetLine,
    "\n" UNKNOWN_FILE_FORMAT "\n",
};

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Edits timeSheets.txt into validTimeSheets.dat; prints each line.");
  funcRunEditProgram(&g_hourscheckProgram);
}
