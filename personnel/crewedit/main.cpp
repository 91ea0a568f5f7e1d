/* SPDX-License-Identifier: MIT */
/* crewedit: edits personnelTransactions.txt into editedPersonnelTrans.dat
   and reports every line on standard output. */
#include "common/programArguments.h"
#include "editRun.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "transLine.h"
#include "transactionDates.h"
#include "transactionRules.h"

static const EditProgram g_creweditProgram = {
    "\nPersonnel Transaction Report\n\n",
    g_TransFile,
    g_EditedTransFile,
    EDITED_TRANS_RECORD_SIZE,
    TRANS_LINE_SIZE,
    funcEditLine,
    UNKNOWN_FILE_FORMAT, /* no line end follows */
};

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Edits personnelTransactions.txt into editedPersonnelTrans.dat; prints each line.");
  funcNameDefaultZone();
  funcRunEditProgram(&g_creweditProgram);
}
