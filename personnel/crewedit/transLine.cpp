/* SPDX-License-Identifier: MIT */
#include "transLine.h"

#include <stddef.h>
#include <string.h>
#include <time.h>

#include "common/editReport.h"
#include "common/editVerdict.h"
#include "common/recordBlocks.h"
#include "common/reportLine.h"
#include "common/runClock.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "quill.h"
#include "transactionRules.h"

/* The transaction fields lead the validated record in the same order. */
static_assert(offsetof(ValidatedTransRecord, provTaxCode) == offsetof(PersonnelTransRecord, provTaxCode));

/* A delete carries transCode and empNo only. */
enum { DELETE_FIELD_COUNT = TF_EMP_NO + 1 };

/* The messages of the line in hand. */
static EditVerdict g_lineVerdict;

int funcWriteRec(int recordNumber) {
  unsigned char buffer[EDITED_TRANS_RECORD_SIZE];
  memset(buffer, 0, sizeof buffer);
  /* The transaction fields sit in g_ptStructRec as in the validated record. */
  if (g_ptStructRec.transCode == 'd') {
    funcPackRecord(g_editedTransLayout, DELETE_FIELD_COUNT, &g_ptStructRec, buffer);
  } else {
    funcPackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, &g_ptStructRec, buffer);
  }
  funcStoreTimeField(g_editedTransLayout, TF_EDIT_TIME, buffer, (int64_t)funcRunTime());
  return funcAddRecord(buffer, recordNumber);
}

/* "Valid record (%d), written to file: %c, %d, %s, %c, %s, %s, %s, %s, %s,
   %s, %s, %c, %c, %s, %c, %6.2f, %d, %d\n" with the eighteen fields. */
static void funcReportValidRecord(int recordNumber) {
  const PersonnelTransRecord &r = g_ptStructRec;
  ReportLine reportStructRec;
  ReportLine *line = &reportStructRec;
  funcStartValidRecordLine(line, recordNumber);
  funcAppendChar(line, ' ');
  funcAppendChar(line, r.transCode);
  funcAddIntField(line, r.empNo);
  funcAddTextField(line, r.lastName);
  funcAddCharField(line, r.initial);
  funcAddTextField(line, r.firstName);
  funcAddTextField(line, r.streetAddress);
  funcAddTextField(line, r.townName);
  funcAddTextField(line, r.province);
  funcAddTextField(line, r.postalCode);
  funcAddTextField(line, r.telephone);
  funcAddTextField(line, r.birthDate);
  funcAddCharField(line, r.sex);
  funcAddCharField(line, r.maritalStatus);
  funcAddTextField(line, r.employmentDate);
  funcAddCharField(line, r.wageCode);
  funcAppendText(line, ", ");
  funcAppendFixed2(line, r.wage, 6);
  funcAddIntField(line, r.fedTaxCode);
  funcAddIntField(line, r.provTaxCode);
  funcAppendText(line, "\n");
  funcReportLine(line);
}

/* "The invalid record (%d), was not written to the master transaction file\n" */
static void funcReportInvalidRecord(int recordNumber) {
  funcReportNumbered("The invalid record (", recordNumber, "), was not written to the master transaction file\n");
}

int funcEditLine(char *line, int readResult, int recordNumber) {
  if (readResult == FGETS_LINE_TOO_LONG) {
    funcReportInvalidRecord(recordNumber);
    return 1;
  }
  funcClearVerdict(&g_lineVerdict);
  const TransactionVerdict outcome = funcCheckTransactionLine(line, &g_lineVerdict);
  funcPrintVerdict(&g_lineVerdict);
  if (outcome == TRANS_SKIPPED) return 1;
  /* a NUL byte made its field fail, or stood in a part the edit ignores */
  if (outcome == TRANS_INVALID || readResult == FGETS_LINE_HOLDS_NUL) {
    funcReportInvalidRecord(recordNumber);
    return 1;
  }
  if (funcWriteRec(recordNumber) != 1) return 0;
  funcReportValidRecord(recordNumber);
  return 1;
}
