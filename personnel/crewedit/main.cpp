/* crewedit: edits personnelTransactions.txt into editedPersonnelTrans.dat
   and reports every line on standard output. */
#include <stdio.h>

#include "lineEdit.h"
#include "personnelDefs.h"
#include "quill.h"
#include "quill/editReport.h"
#include "quill/reportStream.h"

int main() {
  funcStartReport();
  fputs("\nPersonnel Transaction Report\n\n", stdout);

  FILE *transFile = fopen(g_TransFile, "r");
  if (transFile == NULL) {
    printf("file %s is unknown", g_TransFile);
    return funcFinishReport(1);
  }
  FILE *editedFile = fopen(g_EditedTransFile, "wb");
  if (editedFile == NULL) {
    printf("file %s is unknown", g_EditedTransFile);
    fclose(transFile);
    return funcFinishReport(1);
  }

  char line[LINE_BUFFER_SIZE];
  int recordNumber = 0;
  int written = 1;
  int readResult;
  while (written && (readResult = fgets_wrapper(line, sizeof line, transFile)) != FGETS_END_OF_INPUT) {
    recordNumber++;
    written = funcEditLine(line, readResult, recordNumber, editedFile);
  }

  int status = 0;
  if (written && ferror(transFile)) {
    /* Not readable as a text file (a directory, say): as if it could not be opened. */
    printf("file %s is unknown", g_TransFile);
    status = 1;
  }
  fclose(transFile);
  if (!written) {
    fclose(editedFile); /* its write error is reported */
    return funcFinishReport(1);
  }
  if (!funcCloseRecordFile(editedFile, recordNumber)) status = 1;
  return funcFinishReport(status);
}
