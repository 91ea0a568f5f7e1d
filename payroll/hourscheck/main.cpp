// hourscheck: edits timeSheets.txt and writes the valid time sheets to
// validTimeSheets.dat, reporting every line on standard output.
#include <stdio.h>
#include <string.h>

#include "common/editLine.h"
#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/reportStream.h"
#include "timeSheetDefs.h"
#include "timeSheetFile.h"
#include "timeSheetLine.h"
#include "common/programArguments.h"

namespace {

[[noreturn]] void funcAbortOnWriteError(int recordNumber) {
  funcReportWriteError(recordNumber);
  funcExitReport(1);
}

[[noreturn]] void funcAbortOnUnknownFile(const char *name) { funcFatalEnd(1, "\nfile %s is unknown\n", name); }

}  // namespace

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Edits timeSheets.txt into validTimeSheets.dat; prints each line.");
  funcStartReport();
  printf("\nTime Sheets Transaction Report\n\n");
  FILE *input = fopen(g_TimeSheets, "r");
  if (input == NULL) funcAbortOnUnknownFile(g_TimeSheets);
  FILE *output = fopen(g_ValidTimeSheets, "wb");
  if (output == NULL) {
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
      if (funcWriteRec(output) != 1) {
        fclose(input);
        fclose(output);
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

  // Not readable as a text file (a directory, say): as if it could not be opened.
  bool unreadable = ferror(input) != 0;
  fclose(input);
  // Every record was flushed when written; a failing close still loses the file.
  if (!funcCloseRecordFile(output, recordNumber)) funcExitReport(1);
  if (unreadable) funcAbortOnUnknownFile(g_TimeSheets);
  funcExitReport(0);
}
