/* SPDX-License-Identifier: MIT */
/* personnelTransactions.txt, checked line by line through the rules of a
   transaction line that crewedit applies; nothing is written. */
#include "dataFormat.h"
#include "editMessages.h"
#include "personnelDefs.h"
#include "quill.h"
#include "common/editReport.h"
#include "common/editVerdict.h"
#include "transactionDates.h"
#include "transactionRules.h"

static void funcCheckTransactions(FILE *file, const char *path) {
  funcNameDefaultZone();
  static EditVerdict verdict;
  char line[TRANS_LINE_SIZE];
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, sizeof line, file)) != FGETS_END_OF_INPUT) {
    ++recordNumber;
    funcClearVerdict(&verdict);
    if (readResult == FGETS_LINE_TOO_LONG) {
      funcAddVerdictMessage(&verdict, VERDICT_LINE, LINE_TOO_LONG_FORMAT, TRANS_LINE_SIZE - 1);
    } else if (funcCheckTransactionLine(line, &verdict) == TRANS_VALID) {
      continue;
    }
    funcReportVerdict(path, recordNumber, &verdict, g_empFieldNames);
  }
}

const DataFormat g_transactionsTextFormat = {
    g_TransFile, 0, NULL, 0, NULL, 0, NULL, funcCheckTransactions,
};
