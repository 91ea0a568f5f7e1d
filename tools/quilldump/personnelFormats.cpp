/* SPDX-License-Identifier: MIT */
/* The personnel files: editedPersonnelTrans.dat as crewedit writes it,
   personnelMaster.dat as crewmerge keeps it, and personnelTransactions.txt
   checked line by line through the rules of a transaction line that crewedit
   applies. */
#include <iterator>

#include "dataFormat.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "problemReport.h"
#include "common/editVerdict.h"
#include "transactionDates.h"
#include "transactionRules.h"

/* The values crewedit's rules can store in the transaction fields, which
   the edited and the master records share. A change leaves every field but
   the employee number empty when it gives no value. */
#define PERSONNEL_FIELD_RULES                                                                                         \
  {"empNo", RULE_RANGE, false, NULL, MIN_EMP_NO, MAX_EMP_NO}, {"birthDate", RULE_DATE, true, NULL, 0, 0},             \
      {"sex", RULE_ONE_OF_EITHER_CASE, true, SEX_CODES, 0, 0},                                                        \
      {"maritalStatus", RULE_ONE_OF_EITHER_CASE, true, MARITAL_STATUS_CODES, 0, 0},                                   \
      {"employmentDate", RULE_DATE, true, NULL, 0, 0}, {"wageCode", RULE_ONE_OF_EITHER_CASE, true, WAGE_CODES, 0, 0}, \
      {"fedTaxCode", RULE_RANGE, true, NULL, MIN_TAX_CODE, MAX_TAX_CODE}, {                                           \
    "provTaxCode", RULE_RANGE, true, NULL, MIN_TAX_CODE, MAX_TAX_CODE                                                 \
  }

// Ties the personnel files to the way they are checked. The two binary formats have a record size,
// a layout and a rule table; the text format has size 0 and none of these, so its check runs
// through funcCheckTransactions. There funcCheckEditLines hands each line to
// funcTransactionIsValid.
static const FieldRule g_editedTransRules[] = {
    {"transCode", RULE_ONE_OF, false, "acd", 0, 0},
    PERSONNEL_FIELD_RULES,
};

const DataFormat g_editedTransFormat = {
    g_EditedTransFile,
    READ_REPLACED,
    EDITED_TRANS_RECORD_SIZE,
    g_editedTransLayout,
    (int)std::size(g_editedTransLayout),
    g_editedTransRules,
    (int)std::size(g_editedTransRules),
    NULL,
    NULL,
};

// empNo is under two independent rules: 50 in two records breaks the shared range twice and the
// unique rule once.
static const FieldRule g_masterRules[] = {
    {"status", RULE_ONE_OF, false, "ai", 0, 0},
    PERSONNEL_FIELD_RULES,
    {"empNo", RULE_UNIQUE, false, NULL, 0, 0},
    {"terminationDate", RULE_DATE, true, NULL, 0, 0},
};

const DataFormat g_masterFormat = {
    g_PersonnelMasterFile,
    READ_REWRITTEN,
    MASTER_RECORD_SIZE,
    g_masterLayout,
    (int)std::size(g_masterLayout),
    g_masterRules,
    (int)std::size(g_masterRules),
    NULL,
    NULL,
};

// Reduces the result of the transaction rules to the yes or no funcCheckEditLines expects.
static bool funcTransactionIsValid(char *line, EditVerdict *verdict) {
  return funcCheckTransactionLine(line, verdict) == TRANS_VALID;
}

/* The transaction code comes before the captioned fields. */
static const TextRules g_transactionRules = {TRANS_LINE_SIZE, funcTransactionIsValid, g_empFieldNames, EDIT_FIELD_COUNT,
                                             1};

static void funcCheckTransactions(EditInput *input, const char *path) {
  funcNameDefaultZone();
  funcCheckEditLines(input, path, &g_transactionRules);
}

const DataFormat g_transactionsTextFormat = {
    g_TransFile, READ_TEXT_INPUT, 0, NULL, 0, NULL, 0, NULL, funcCheckTransactions,
};
