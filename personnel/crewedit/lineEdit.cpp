/* SPDX-License-Identifier: MIT */
#include "lineEdit.h"

#include <ctype.h>

#include "fieldEdits.h"
#include "personnelDefs.h"
#include "quill.h"
#include "common/editLine.h"
#include "common/editReport.h"
#include "common/lineFields.h"
#include "common/reportLine.h"
#include "transRecord.h"

static const char INVALID_CODE[] = "\n*****Invalid Transaction code: record will be skipped.*****\n\n";
static const char INVALID_WAGE_FOR_CODE[] = "wage is invalid for the given wage code\n";

/* The wage within the bounds of its wage code; no check without a wage code. */
static void funcCrossCheckWage(void) {
  float wage = g_ptStructRec.wage;
  char wageCode = g_ptStructRec.wageCode;
  if ((wageCode == '1' && (wage < 12.5f || wage > 35.0f)) || (wageCode == '2' && (wage < 1000.0f || wage > 10000.0f))) {
    fputs(INVALID_WAGE_FOR_CODE, stdout);
    g_intCC = '0';
  }
}

static void funcAddCharField(ReportLine *line, char c) {
  funcAppendText(line, ", ");
  funcAppendChar(line, c);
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
  funcWriteLine(line, stdout);
}

/* "The invalid record (%d), was not written to the master transaction file\n" */
static void funcReportInvalidRecord(int recordNumber) {
  funcReportNumbered("The invalid record (", recordNumber, "), was not written to the master transaction file\n");
}

int funcEditLine(char *line, int readResult, int recordNumber) {
  funcClearptStructRec();
  if (readResult == FGETS_LINE_TOO_LONG) {
    funcReportInvalidRecord(recordNumber);
    return 1;
  }

  char *cursor = line;
  const char *codeField = funcSplitField(&cursor, ",");
  char code = (char)tolower((unsigned char)codeField[0]);
  switch (code) {
    case 'a':
    case 'c':
      g_ptStructRec.transCode = code;
      g_intCC = funcEditTrans(cursor);
      break;
    case 'd':
      g_ptStructRec.transCode = code;
      g_intCC = funcDeleteTrans(cursor);
      break;
    default:
      fputs(INVALID_CODE, stdout);
      g_intCC = '1';
      return 1;
  }

  if (readResult == FGETS_LINE_HOLDS_NUL) g_intCC = '0'; /* its NUL bytes made a field fail, or a part ignored */
  if (g_intCC == '1') funcCrossCheckWage();
  int written = 1;
  if (g_intCC == '1') {
    written = funcWriteRec(recordNumber);
    if (written == 1) funcReportValidRecord(recordNumber);
  } else {
    funcReportInvalidRecord(recordNumber);
  }
  g_intCC = '1';
  return written == 1;
}

int funcEditLines(FILE *transFile, int *written) {
  char line[LINE_BUFFER_SIZE];
  int recordNumber = 0;
  int readResult;
  *written = 1;
  while (*written &&
         (readResult = funcReadEditLine(line, sizeof line, transFile, &recordNumber)) != FGETS_END_OF_INPUT) {
    *written = funcEditLine(line, readResult, recordNumber);
  }
  return recordNumber;
}
