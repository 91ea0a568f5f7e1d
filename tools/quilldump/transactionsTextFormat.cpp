/* SPDX-License-Identifier: MIT */
/* personnelTransactions.txt, checked line by line through crewedit's own
   edit of a line; the record it would write goes to /dev/null. */
#include <fcntl.h>
#include <unistd.h>

#include <iterator>

#include "dataFormat.h"
#include "dateEdits.h"
#include "editMessages.h"
#include "lineEdit.h"
#include "personnelDefs.h"
#include "quill.h"
#include "common/editReport.h"
#include "common/recordBlocks.h"
#include "personnelRecords.h"

/* The line with which the edit ends the report of a line it rejects. */
static const char INVALID_RECORD_LINE[] = "The invalid record (";

static void funcCheckTransactions(FILE *file, const char *path) {
  funcNameDefaultZone();
  const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);
  funcAttachRecordFile(discard, EDITED_TRANS_RECORD_SIZE);
  char line[LINE_BUFFER_SIZE];
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, sizeof line, file)) != FGETS_END_OF_INPUT) {
    ++recordNumber;
    /* A record handed to the writer changes the count of waiting records. */
    const int waitingBefore = funcRecordsWaiting();
    funcStartEditMessages();
    if (readResult == FGETS_LINE_TOO_LONG) funcReportLineTooLong(LINE_BUFFER_SIZE - 1);
    funcEditLine(line, readResult, recordNumber);
    size_t length;
    const char *messages = funcEndEditMessages(&length);
    if (funcRecordsWaiting() == waitingBefore) {
      funcReportEditMessages(path, recordNumber, messages, length, g_empFieldNames, (int)std::size(g_empFieldNames),
                             INVALID_RECORD_LINE);
    }
  }
  close(discard);
}

const DataFormat g_transactionsTextFormat = {
    g_TransFile, 0, NULL, 0, NULL, 0, NULL, funcCheckTransactions,
};
