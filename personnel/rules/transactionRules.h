/* SPDX-License-Identifier: MIT */
/* The rules of a transaction line: its code, then every field after it
   checked and stored in g_ptStructRec, every failure a message of the
   verdict naming its field by g_empFieldNames, and g_intCC set to '0' on any
   failure. */
#ifndef PERSONNEL_TRANSACTION_RULES_H
#define PERSONNEL_TRANSACTION_RULES_H

#include "common/editVerdict.h"

enum {
  EDIT_FIELD_COUNT = 17,
  TRANS_LINE_SIZE = 128 /* a line holds at most 127 characters */
};

/* What the rules store: an employee number, a tax code, and the one-character
   codes (stored as entered, in either case). */
enum { MIN_EMP_NO = 100, MAX_EMP_NO = 1000, MIN_TAX_CODE = 1, MAX_TAX_CODE = 4 };
inline const char SEX_CODES[] = "mf";
inline const char MARITAL_STATUS_CODES[] = "ms";
inline const char WAGE_CODES[] = "12";

/* What a transaction line comes to. */
enum TransactionVerdict {
  TRANS_VALID,   /* its record is written */
  TRANS_INVALID, /* a field failed: no record */
  TRANS_SKIPPED  /* no transaction code: no record, and no invalid record either */
};

/* The number of entries of g_Provinces that are searched. */
extern const int numberOfProvs;

/* Empties every field of g_ptStructRec; returns 0. */
int funcClearptStructRec(void);

/* Checks line (split in place) into g_ptStructRec, cleared first: the code, then the fields of its transaction, then
   the wage against its wage code. g_intCC is '1' again when it returns. */
TransactionVerdict funcCheckTransactionLine(char *line, EditVerdict *verdict);

/* Edits the 17 fields of an add or change line (transCode already set).
   restOfLine is split in place; NULL stands for a line without fields.
   Returns g_intCC. */
char funcEditTrans(char *restOfLine, EditVerdict *verdict);

/* Edits the employee number of a delete line; the rest is ignored. */
char funcDeleteTrans(char *restOfLine, EditVerdict *verdict);

/* '1' when text is one of the first numberOfProvs province codes. */
char funcMatchProv(const char *text);

#endif
