/* personnelTransactions.txt, checked line by line through crewedit's own
   edit of a line; the record it would write goes nowhere. */
#include <iterator>

#include "dataFormat.h"
#include "dateEdits.h"
#include "editMessages.h"
#include "lineEdit.h"
#include "personnelDefs.h"
#include "quill.h"
#include "common/editReport.h"

/* The line with which the edit ends the report of a line it rejects. */
static const char INVALID_RECORD_LINE[] = "The invalid record (";

static void funcCheckTransactions(FILE *file, const char *path) {
  funcNameDefaultZone();
  size_t written = 0;
  FILE *discard = funcOpenDiscardStream(&written);
  char line[LINE_BUFFER_SIZE];
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, sizeof line, file)) != FGETS_END_OF_INPUT) {
    ++recordNumber;
    const size_t writtenBefore = written;
    funcStartEditMessages();
    if (readResult == FGETS_LINE_TOO_LONG) funcReportLineTooLong(LINE_BUFFER_SIZE - 1);
    funcEditLine(line, readResult, recordNumber, discard);
    size_t length;
    const char *messages = funcEndEditMessages(&length);
    if (written == writtenBefore) {
      funcReportEditMessages(path, recordNumber, messages, length, g_empFieldNames, (int)std::size(g_empFieldNames), INVALID_RECORD_LINE);
    }
  }
  fclose(discard);
}

const DataFormat g_transactionsTextFormat = {
    g_TransFile, 0, NULL, 0, NULL, 0, NULL, funcCheckTransactions,
};
