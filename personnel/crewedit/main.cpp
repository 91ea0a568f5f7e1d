/* SPDX-License-Identifier: MIT */
/* crewedit: edits personnelTransactions.txt into editedPersonnelTrans.dat
   and reports every line on standard output. */
#include <stdio.h>

#include "dateEdits.h"
#include "lineEdit.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/newOutputFile.h"
#include "common/recordBlocks.h"
#include "common/streamBuffer.h"
#include "quill.h"
#include "common/programArguments.h"

/* The transactions come in in large blocks. */
enum { STREAM_BUFFER_SIZE = 1 << 16 };

static char g_transFileBuffer[STREAM_BUFFER_SIZE];

/* The file cannot be opened (or read); no line end follows. Fatal at the
   start, reported before the edited file is closed at the end. */
#define UNKNOWN_FILE_FORMAT "file %s is unknown"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Edits personnelTransactions.txt into editedPersonnelTrans.dat; prints each line.");
  funcStartRecordReport();
  funcNameDefaultZone();
  fputs("\nPersonnel Transaction Report\n\n", stdout);

  FILE *transFile = fopen(g_TransFile, "r");
  if (transFile == NULL) {
    funcRemovePreviousOutput(g_EditedTransFile); /* no later program takes it for this run's */
    funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_TransFile);
  }
  /* The edited file appears under its name only when every record reached it. */
  NewOutputFile editedFile;
  if (!funcOpenNewOutput(&editedFile, g_EditedTransFile)) funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_EditedTransFile);
  funcAttachRecordFile(fileno(editedFile.stream), EDITED_TRANS_RECORD_SIZE);

  funcUseLargeBuffer(transFile, g_transFileBuffer);
  int written;
  int recordCount = funcEditLines(transFile, &written);
  if (!written || !funcFlushRecordBlock()) funcEndAtFailedRecord();

  const int unreadable = ferror(transFile) != 0;
  fclose(transFile);
  if (unreadable) {
    /* Not readable as a text file (a directory, say): as if it could not be
       opened; the edit of a part of the file is no edited file. */
    funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_TransFile);
  }
  /* The file could not be made durable or named: the loss is the last record's. */
  if (!funcPublishNewOutput(&editedFile)) funcFatalEnd(1, RECORD_WRITE_ERROR_FORMAT, recordCount);
  funcExitReport(0);
}
