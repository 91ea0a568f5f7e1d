// hourscheck: edits timeSheets.txt and writes the valid time sheets to
// validTimeSheets.dat, reporting every line on standard output.
#include <stdio.h>
#include <string.h>

#include "common/editLine.h"
#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/newOutputFile.h"
#include "common/reportStream.h"
#include "timeSheetDefs.h"
#include "timeSheetFile.h"
#include "timeSheetLine.h"

namespace {

[[noreturn]] void funcAbortOnWriteError(int recordNumber) {
  funcReportWriteError(recordNumber);
  funcExitReport(1);
}

[[noreturn]] void funcAbortOnUnknownFile(const char *name) { funcFatalEnd(1, "\nfile %s is unknown\n", name); }

}  // namespace

int main(void) {
  funcStartReport();
  printf("\nTime Sheets Transaction Report\n\n");
  FILE *input = fopen(g_TimeSheets, "r");
  if (input == NULL) funcAbortOnUnknownFile(g_TimeSheets);
  // The file appears under its name only when every record reached it.
  NewOutputFile output;
  if (!funcOpenNewOutput(&output, g_ValidTimeSheets)) {
    fclose(input);
    funcAbortOnUnknownFile(g_ValidTimeSheets);
  }

  char line[TS_LINE_SIZE] = {0};
  int recordNumber = 0;
  int lineKind;
  while ((lineKind = funcReadEditLine(line, sizeof line, input, &recordNumber)) != FGETS_END_OF_INPUT) {
    funcClear_tsStructRec();
    if (lineKind == FGETS_LINE_TOO_LONG) {
      g_CC = '0';
    } else {
      funcEditTimeSheetFields(line);
    }
    if (g_CC == '1') {
      if (funcWriteRec(output.stream) != 1) {
        fclose(input);
        funcDiscardNewOutput(&output);
        funcAbortOnWriteError(recordNumber);
      }
      printf("Valid record (%d), written to file:  %d, %s, %d, %4.2f\n", recordNumber, g_tsStructRec.empNo,
             g_tsStructRec.workOrder, g_tsStructRec.payPeriod, (double)g_tsStructRec.hoursWorked);
    } else {
      printf("The invalid record (%d), was not written to the file\n", recordNumber);
    }
    g_CC = '1';
    memset(line, 0, sizeof line);
  }

  // Not readable as a text file (a directory, say): as if it could not be
  // opened; the edit of a part of the file is no file of valid time sheets.
  bool unreadable = ferror(input) != 0;
  fclose(input);
  if (unreadable) {
    funcDiscardNewOutput(&output);
    funcAbortOnUnknownFile(g_TimeSheets);
  }
  // Every record was flushed when written; a file that cannot be made
  // durable and named is lost all the same.
  if (!funcPublishNewOutput(&output)) funcAbortOnWriteError(recordNumber);
  funcExitReport(0);
}
