#include "lineEdit.h"

#include <ctype.h>

#include "fieldEdits.h"
#include "personnelDefs.h"
#include "quill.h"
#include "quill/editReport.h"
#include "quill/lineFields.h"
#include "transRecord.h"

static const char INVALID_CODE[] = "\n*****Invalid Transaction code: record will be skipped.*****\n\n";
static const char INVALID_WAGE_FOR_CODE[] = "wage is invalid for the given wage code\n";

/* The wage within the bounds of its wage code; no check without a wage code. */
static void funcCrossCheckWage(void) {
  float wage = g_ptStructRec.wage;
  char wageCode = g_ptStructRec.wageCode;
  if ((wageCode == '1' && (wage < 12.5f || wage > 35.0f)) ||
      (wageCode == '2' && (wage < 1000.0f || wage > 10000.0f))) {
    fputs(INVALID_WAGE_FOR_CODE, stdout);
    g_intCC = '0';
  }
}

static void funcReportValidRecord(int recordNumber) {
  const PersonnelTransRecord &r = g_ptStructRec;
  printf("Valid record (%d), written to file: %c, %d, %s, %c, %s, %s, %s, %s, %s, %s, %s, %c, %c, %s, %c, %6.2f, %d, %d\n",
         recordNumber, r.transCode, r.empNo, r.lastName, r.initial, r.firstName, r.streetAddress, r.townName,
         r.province, r.postalCode, r.telephone, r.birthDate, r.sex, r.maritalStatus, r.employmentDate, r.wageCode,
         (double)r.wage, r.fedTaxCode, r.provTaxCode);
}

static void funcReportInvalidRecord(int recordNumber) {
  printf("The invalid record (%d), was not written to the master transaction file\n", recordNumber);
}

int funcEditLine(char *line, int readResult, int recordNumber, FILE *editedFile) {
  funcClearptStructRec();
  funcReportProcessing(recordNumber, line);
  if (readResult == FGETS_LINE_TOO_LONG) {
    funcReportLineTooLong(LINE_BUFFER_SIZE - 1);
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

  if (g_intCC == '1') funcCrossCheckWage();
  int written = 1;
  if (g_intCC == '1') {
    written = funcWriteRec(editedFile);
    if (written == 1) {
      funcReportValidRecord(recordNumber);
    } else {
      funcReportWriteError(recordNumber);
    }
  } else {
    funcReportInvalidRecord(recordNumber);
  }
  g_intCC = '1';
  return written == 1;
}
