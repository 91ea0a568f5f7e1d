/* crewedit: edits personnelTransactions.txt into editedPersonnelTrans.dat
   and reports every line on standard output. */
#include <stdio.h>

#include "dateEdits.h"
#include "lineEdit.h"
#include "personnelDefs.h"
#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/reportStream.h"
#include "common/streamBuffer.h"
#include "quill.h"
#include "common/programArguments.h"

/* The transactions come in and the report and the records go out in large blocks. */
enum { STREAM_BUFFER_SIZE = 1 << 16 };

static char g_reportBuffer[STREAM_BUFFER_SIZE];
static char g_editedFileBuffer[STREAM_BUFFER_SIZE];
static char g_transFileBuffer[STREAM_BUFFER_SIZE];

/* The file cannot be opened (or read); no line end follows. Fatal at the
   start, reported before the edited file is closed at the end. */
#define UNKNOWN_FILE_FORMAT "file %s is unknown"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Edits personnelTransactions.txt into editedPersonnelTrans.dat; prints each line.");
  funcStartReport();
  funcNameDefaultZone();
  funcUseLargeBuffer(stdout, g_reportBuffer);
  fputs("\nPersonnel Transaction Report\n\n", stdout);

  FILE *transFile = fopen(g_TransFile, "r");
  if (transFile == NULL) funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_TransFile);
  FILE *editedFile = fopen(g_EditedTransFile, "wb");
  if (editedFile == NULL) funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_EditedTransFile);

  funcUseLargeBuffer(transFile, g_transFileBuffer);
  funcUseLargeBuffer(editedFile, g_editedFileBuffer);
  int written;
  int recordCount = funcEditLines(transFile, editedFile, &written);

  int status = 0;
  if (written && ferror(transFile)) {
    /* Not readable as a text file (a directory, say): as if it could not be opened. */
    printf(UNKNOWN_FILE_FORMAT, g_TransFile);
    status = 1;
  }
  fclose(transFile);
  if (!written) {
    fclose(editedFile); /* its write error is reported */
    return funcFinishReport(1);
  }
  if (!funcCloseRecordFile(editedFile, recordCount)) status = 1;
  return funcFinishReport(status);
}
