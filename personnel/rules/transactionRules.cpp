/* SPDX-License-Identifier: MIT */
#include "transactionRules.h"

#include <ctype.h>
#include <float.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "common/runClock.h"
#include "transactionDates.h"
#include "personnelDefs.h"
#include "quill.h"
#include "common/decimalValue.h"
#include "common/lineFields.h"

const int numberOfProvs = sizeof g_Provinces / sizeof g_Provinces[0];

static const char MISSING[] = "%s is missing\n";
static const char INVALID[] = "%s is invalid\n";
static const char INVALID_EMP_NO_RANGE[] = "%s is invalid1\n";
static const char INVALID_TAX_CODE_LENGTH[] = "3 %s is invalid\n";
static const char INVALID_TAX_CODE_DIGIT[] = "2 %s is invalid\n";
static const char INVALID_TAX_CODE_RANGE[] = "1 %s is invalid\n";
static const char EXTRA_FIELD[] =
    "\n*****An extra field was found in the employee transaction record. The extra field is ignored.*****\n";

static const char INVALID_CODE[] = "\n*****Invalid Transaction code: record will be skipped.*****\n\n";
static const char INVALID_WAGE_FOR_CODE[] = "wage is invalid for the given wage code\n";

enum { EMP_NO_FIELD = 0, WAGE_CODE_FIELD = 13, MIN_AGE = 18, MAX_AGE = 65 };

/* A field rule checks the trimmed text t of length len, stores it when it
   passes and returns NULL, or returns the message of its failure. */
typedef const char *(*FieldRule)(const char *t, size_t len);

/* Adds message (one %s, for the caption) to verdict and marks the line
   invalid. Kept out of line: the field edit that calls it stays small. */
__attribute__((noinline)) static void funcRejectField(EditVerdict *verdict, const char *message, int fieldIndex) {
  funcAddVerdictText(verdict, fieldIndex, message, g_empFieldNames[fieldIndex]);
  g_intCC = '0';
}

/* Digits only, value MIN_EMP_NO to MAX_EMP_NO; the failure of the range alone
   is rangeMessage. */
static const char *funcCheckEmpNo(const char *t, size_t len, const char *rangeMessage) {
  if (!funcIsDigitField(t, len)) return INVALID;
  /* The decimal value, as far as it can still be in range. */
  int value = 0;
  for (const char *p = t; *p != '\0' && value <= MAX_EMP_NO; p++) value = value * 10 + (*p - '0');
  if (value < MIN_EMP_NO || value > MAX_EMP_NO) return rangeMessage;
  g_ptStructRec.empNo = (int32_t)value;
  return NULL;
}

/* Eight bytes of text, in any order. */
static uint64_t funcEightBytes(const char *t) {
  uint64_t bytes;
  memcpy(&bytes, t, sizeof bytes);
  return bytes;
}

/* Four bytes of text, in any order. */
static uint64_t funcFourBytes(const char *t) {
  uint32_t bytes;
  memcpy(&bytes, t, sizeof bytes);
  return bytes;
}

/* Nonzero when one of the eight bytes is a control character: below 0x20
   (a byte below n sets its high bit in (x - n) & ~x, and only such a byte
   starts a borrow), or 0x7F (a zero byte of x ^ 0x7F...). */
static uint64_t funcControlBytesIn(uint64_t bytes) {
  const uint64_t ones = 0x0101010101010101u, highBits = 0x8080808080808080u;
  const uint64_t del = bytes ^ (ones * 0x7F);
  return (((bytes - ones * 0x20) & ~bytes) | ((del - ones) & ~del)) & highBits;
}

/* A control character (below 0x20, or 0x7F): a terminal would act on it
   where the text is shown. Eight bytes at a time, the last eight
   overlapping the ones before them; four and four from 4 to 7 bytes. */
static int funcHoldsControlByte(const char *t, size_t len) {
  if (len >= 4 && len < 8) return funcControlBytesIn(funcFourBytes(t) | funcFourBytes(t + len - 4) << 32) != 0;
  if (len < 4) {
    for (size_t i = 0; i < len; i++) {
      const unsigned char c = (unsigned char)t[i];
      if (c < 0x20 || c == 0x7F) return 1;
    }
    return 0;
  }
  uint64_t found = funcControlBytesIn(funcEightBytes(t + len - 8));
  for (size_t i = 0; i + 8 <= len; i += 8) found |= funcControlBytesIn(funcEightBytes(t + i));
  return found != 0;
}

/* 1 to destinationSize - 1 characters, none of them a control character. */
static const char *funcStoreText(char *destination, size_t destinationSize, const char *t, size_t len) {
  if (len < 1 || len >= destinationSize || funcHoldsControlByte(t, len)) return INVALID;
  memcpy(destination, t, len + 1);
  return NULL;
}

/* c folded to lower case as tolower does in the C locale, the programs' own. */
static char funcLowerCase(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

/* c in upper case as toupper makes it in the C locale. */
static char funcUpperCase(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

/* One character, folded to lower case one of the two of allowed (any but a
   control character when allowed is NULL); stored as entered. */
static const char *funcStoreCodeChar(char *destination, const char *allowed, const char *t, size_t len) {
  if (len != 1 || funcHoldsControlByte(t, len)) return INVALID;
  const char lower = funcLowerCase(t[0]);
  if (allowed != NULL && lower != allowed[0] && lower != allowed[1]) return INVALID;
  *destination = t[0];
  return NULL;
}

static const char *funcEditEmpNo(const char *t, size_t len) { return funcCheckEmpNo(t, len, INVALID); }

static const char *funcEditLastName(const char *t, size_t len) {
  return funcStoreText(g_ptStructRec.lastName, sizeof g_ptStructRec.lastName, t, len);
}

static const char *funcEditInitial(const char *t, size_t len) {
  return funcStoreCodeChar(&g_ptStructRec.initial, NULL, t, len);
}

static const char *funcEditFirstName(const char *t, size_t len) {
  return funcStoreText(g_ptStructRec.firstName, sizeof g_ptStructRec.firstName, t, len);
}

static const char *funcEditStreetAddress(const char *t, size_t len) {
  return funcStoreText(g_ptStructRec.streetAddress, sizeof g_ptStructRec.streetAddress, t, len);
}

static const char *funcEditTownName(const char *t, size_t len) {
  return funcStoreText(g_ptStructRec.townName, sizeof g_ptStructRec.townName, t, len);
}

static const char *funcEditProvince(const char *t, size_t len) {
  if (len != 2 || funcMatchProv(t) != '1') return INVALID;
  memcpy(g_ptStructRec.province, t, len + 1);
  return NULL;
}

static const char *funcEditPostalCode(const char *t, size_t len) {
  if (len != 6 || funcTestPC(t) != '1') return INVALID;
  for (size_t i = 0; i <= len; i++) g_ptStructRec.postalCode[i] = funcUpperCase(t[i]);
  return NULL;
}

static const char *funcEditTelephone(const char *t, size_t len) {
  if (len != 10 || !funcIsDigitField(t, len)) return INVALID;
  memcpy(g_ptStructRec.telephone, t, len + 1);
  return NULL;
}

/* 8 digits forming a calendar date; midnight receives its local midnight. */
static int funcIsDate(const char *t, size_t len, time_t *midnight) {
  return len == 8 && funcTestDate(t, midnight) == '1'; /* which takes 8 digits only */
}

static const char *funcEditBirthDate(const char *t, size_t len) {
  time_t midnight;
  if (!funcIsDate(t, len, &midnight)) return INVALID;
  const int age = funcAgeInYears(midnight, funcRunTime());
  if (age < MIN_AGE || age > MAX_AGE) return INVALID;
  memcpy(g_ptStructRec.birthDate, t, len + 1);
  return NULL;
}

static const char *funcEditSex(const char *t, size_t len) {
  return funcStoreCodeChar(&g_ptStructRec.sex, SEX_CODES, t, len);
}

static const char *funcEditMaritalStatus(const char *t, size_t len) {
  return funcStoreCodeChar(&g_ptStructRec.maritalStatus, MARITAL_STATUS_CODES, t, len);
}

static const char *funcEditEmploymentDate(const char *t, size_t len) {
  time_t midnight;
  if (!funcIsDate(t, len, &midnight) || funcRunTime() < midnight) return INVALID;
  memcpy(g_ptStructRec.employmentDate, t, len + 1);
  return NULL;
}

static const char *funcEditWageCode(const char *t, size_t len) {
  return funcStoreCodeChar(&g_ptStructRec.wageCode, WAGE_CODES, t, len);
}

static const char *funcEditWage(const char *t, size_t len) {
  if (isNumeric(t, '1') != '1' || len < 3) return INVALID;
  double value = funcDecimalValue(t);
  if (value > FLT_MAX) return INVALID;
  float wage = (float)value;
  if (wage < 12.5f || wage > 10000.0f) return INVALID;
  g_ptStructRec.wage = wage;
  return NULL;
}

/* A digit MIN_TAX_CODE to MAX_TAX_CODE. */
static int funcIsTaxCodeValue(char c) { return c >= '0' + MIN_TAX_CODE && c <= '0' + MAX_TAX_CODE; }

static const char *funcEditFedTaxCode(const char *t, size_t len) {
  if (len != 1 || !funcIsTaxCodeValue(t[0])) return INVALID;
  g_ptStructRec.fedTaxCode = t[0] - '0';
  return NULL;
}

static const char *funcEditProvTaxCode(const char *t, size_t len) {
  if (len != 1) return INVALID_TAX_CODE_LENGTH;
  if (t[0] < '0' || t[0] > '9') return INVALID_TAX_CODE_DIGIT;
  if (!funcIsTaxCodeValue(t[0])) return INVALID_TAX_CODE_RANGE;
  g_ptStructRec.provTaxCode = t[0] - '0';
  return NULL;
}

/* By field index, in the order of the line and of g_empFieldNames. */
static const FieldRule g_fieldRules[EDIT_FIELD_COUNT] = {
    funcEditEmpNo,      funcEditLastName,      funcEditInitial,        funcEditFirstName, funcEditStreetAddress,
    funcEditTownName,   funcEditProvince,      funcEditPostalCode,     funcEditTelephone, funcEditBirthDate,
    funcEditSex,        funcEditMaritalStatus, funcEditEmploymentDate, funcEditWageCode,  funcEditWage,
    funcEditFedTaxCode, funcEditProvTaxCode,
};

/* Edits field i of an add or change line. */
static void funcEditField(int i, TrimmedField field, EditVerdict *verdict) {
  if (field.empty) {
    /* A change line may leave any field but the employee number empty. */
    if (i == EMP_NO_FIELD || g_ptStructRec.transCode != 'c') funcRejectField(verdict, MISSING, i);
    return;
  }
  const char *failure = g_fieldRules[i](field.text, field.length);
  if (failure != NULL) funcRejectField(verdict, failure, i);
}

char funcEditTrans(char *restOfLine, EditVerdict *verdict) {
  char *cursor = restOfLine;
  /* The employee number ends at a comma or a line end, the other fields at a comma. */
  funcEditField(EMP_NO_FIELD, funcSplitTrimmedField(&cursor, FIELD_ENDS_AT_COMMA_OR_LINE_END), verdict);
  for (int i = EMP_NO_FIELD + 1; i < EDIT_FIELD_COUNT; i++)
    funcEditField(i, funcSplitTrimmedField(&cursor, FIELD_ENDS_AT_COMMA), verdict);
  while (cursor != NULL) {
    funcSplitField(&cursor, FIELD_ENDS_AT_COMMA);
    funcAddVerdictText(verdict, VERDICT_LINE, EXTRA_FIELD, NULL);
  }
  return g_intCC;
}

char funcDeleteTrans(char *restOfLine, EditVerdict *verdict) {
  char *cursor = restOfLine;
  const TrimmedField field = funcSplitTrimmedField(&cursor, FIELD_ENDS_AT_COMMA);
  if (field.empty) {
    funcRejectField(verdict, MISSING, EMP_NO_FIELD);
    return g_intCC;
  }
  const char *failure = funcCheckEmpNo(field.text, field.length, INVALID_EMP_NO_RANGE);
  if (failure != NULL) funcRejectField(verdict, failure, EMP_NO_FIELD);
  return g_intCC;
}

char funcMatchProv(const char *text) {
  for (int i = 0; i < numberOfProvs; i++) {
    if (text[0] == g_Provinces[i][0] && strcmp(text, g_Provinces[i]) == 0) return '1';
  }
  return '0';
}

/* The wage within the bounds of its wage code; no check without a wage code. */
static void funcCrossCheckWage(EditVerdict *verdict) {
  float wage = g_ptStructRec.wage;
  char wageCode = g_ptStructRec.wageCode;
  if ((wageCode == '1' && (wage < 12.5f || wage > 35.0f)) || (wageCode == '2' && (wage < 1000.0f || wage > 10000.0f))) {
    funcAddVerdictText(verdict, WAGE_CODE_FIELD, INVALID_WAGE_FOR_CODE, NULL);
    g_intCC = '0';
  }
}

int funcClearptStructRec(void) {
  memset(&g_ptStructRec, 0, sizeof g_ptStructRec);
  return 0;
}

TransactionVerdict funcCheckTransactionLine(char *line, EditVerdict *verdict) {
  funcClearptStructRec();
  char *cursor = line;
  const char *codeField = funcSplitField(&cursor, FIELD_ENDS_AT_COMMA);
  const char code = funcLowerCase(codeField[0]);
  switch (code) {
    case 'a':
    case 'c':
      g_ptStructRec.transCode = code;
      g_intCC = funcEditTrans(cursor, verdict);
      break;
    case 'd':
      g_ptStructRec.transCode = code;
      g_intCC = funcDeleteTrans(cursor, verdict);
      break;
    default:
      funcAddVerdictText(verdict, VERDICT_LINE, INVALID_CODE, NULL);
      g_intCC = '1';
      return TRANS_SKIPPED;
  }
  if (g_intCC == '1') funcCrossCheckWage(verdict);
  const TransactionVerdict result = g_intCC == '1' ? TRANS_VALID : TRANS_INVALID;
  g_intCC = '1';
  return result;
}
