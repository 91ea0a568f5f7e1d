/* SPDX-License-Identifier: MIT */
// hourscheck: edits timeSheets.txt and writes the valid time sheets to
// validTimeSheets.dat, reporting every line on standard output.
#include <stdio.h>
#include <string.h>

#include "common/editLine.h"
#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/newOutputFile.h"
#include "common/recordBlocks.h"
#include "common/reportLine.h"
#include "timeSheetDefs.h"
#include "timeSheetFile.h"
#include "timeSheetLine.h"
#include "common/programArguments.h"

namespace {

[[noreturn]] void funcAbortOnUnknownFile(const char *name) { funcFatalEnd(1, "\nfile %s is unknown\n", name); }

// "Valid record (%d), written to file:  %d, %s, %d, %4.2f\n"
void funcReportValidRecord(int recordNumber) {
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
  funcWriteLine(line, stdout);
}

}  // namespace

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Edits timeSheets.txt into validTimeSheets.dat; prints each line.");
  funcStartRecordReport();
  fputs("\nTime Sheets Transaction Report\n\n", stdout);
  FILE *input = fopen(g_TimeSheets, "r");
  if (input == NULL) {
    funcRemovePreviousOutput(g_ValidTimeSheets);  // no one takes it for this run's
    funcAbortOnUnknownFile(g_TimeSheets);
  }
  // The file appears under its name only when every record reached it.
  NewOutputFile output;
  if (!funcOpenNewOutput(&output, g_ValidTimeSheets)) {
    fclose(input);
    funcAbortOnUnknownFile(g_ValidTimeSheets);
  }
  funcAttachRecordFile(fileno(output.stream), VALID_TIME_SHEET_RECORD_SIZE);

  char line[TS_LINE_SIZE] = {0};
  int recordNumber = 0;
  int lineKind;
  while ((lineKind = funcReadEditLine(line, sizeof line, input, &recordNumber)) != FGETS_END_OF_INPUT) {
    funcClear_tsStructRec();
    if (lineKind == FGETS_LINE_TOO_LONG) {
      g_CC = '0';
    } else {
      funcEditTimeSheetFields(line);
      if (lineKind == FGETS_LINE_HOLDS_NUL) g_CC = '0';  // a NUL in the part after the fields, too
    }
    if (g_CC == '1') {
      if (funcWriteRec(recordNumber) != 1) funcEndAtFailedRecord();
      funcReportValidRecord(recordNumber);
    } else {
      funcReportNumbered("The invalid record (", recordNumber, "), was not written to the file\n");
    }
    g_CC = '1';
    memset(line, 0, sizeof line);
  }
  if (!funcFlushRecordBlock()) funcEndAtFailedRecord();

  // Not readable as a text file (a directory, say): as if it could not be
  // opened; the edit of a part of the file is no file of valid time sheets.
  bool unreadable = ferror(input) != 0;
  fclose(input);
  if (unreadable) funcAbortOnUnknownFile(g_TimeSheets);
  // A file that cannot be made durable and named is lost all the same.
  if (!funcPublishNewOutput(&output)) funcFatalEnd(1, RECORD_WRITE_ERROR_FORMAT, recordNumber);
  funcExitReport(0);
}
