/* crewedit: edits personnelTransactions.txt into editedPersonnelTrans.dat
   and reports every line on standard output. */
#include <stdio.h>

#include "dateEdits.h"
#include "lineEdit.h"
#include "personnelDefs.h"
#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/newOutputFile.h"
#include "common/reportStream.h"
#include "common/streamBuffer.h"
#include "quill.h"

/* The transactions come in and the report and the records go out in large blocks. */
enum { STREAM_BUFFER_SIZE = 1 << 16 };

static char g_reportBuffer[STREAM_BUFFER_SIZE];
static char g_editedFileBuffer[STREAM_BUFFER_SIZE];
static char g_transFileBuffer[STREAM_BUFFER_SIZE];

/* The file cannot be opened (or read); no line end follows. Fatal at the
   start, reported before the edited file is closed at the end. */
#define UNKNOWN_FILE_FORMAT "file %s is unknown"

int main() {
  funcStartReport();
  funcNameDefaultZone();
  funcUseLargeBuffer(stdout, g_reportBuffer);
  fputs("\nPersonnel Transaction Report\n\n", stdout);

  FILE *transFile = fopen(g_TransFile, "r");
  if (transFile == NULL) funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_TransFile);
  /* The edited file appears under its name only when every record reached it. */
  NewOutputFile editedFile;
  if (!funcOpenNewOutput(&editedFile, g_EditedTransFile)) funcFatalEnd(1, UNKNOWN_FILE_FORMAT, g_EditedTransFile);

  funcUseLargeBuffer(transFile, g_transFileBuffer);
  funcUseLargeBuffer(editedFile.stream, g_editedFileBuffer);
  int written;
  int recordCount = funcEditLines(transFile, editedFile.stream, &written);

  if (written && ferror(transFile)) {
    /* Not readable as a text file (a directory, say): as if it could not be
       opened; the edit of a part of the file is no edited file. */
    printf(UNKNOWN_FILE_FORMAT, g_TransFile);
    written = 0;
  } else if (written && !funcPublishNewOutput(&editedFile)) {
    /* Records still buffered reach the file only now: the loss is the last record's. */
    funcReportWriteError(recordCount);
    return funcFinishReport(1);
  }
  fclose(transFile);
  if (!written) funcDiscardNewOutput(&editedFile); /* the error is reported */
  return funcFinishReport(written ? 0 : 1);
}
