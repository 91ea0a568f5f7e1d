/* SPDX-License-Identifier: MIT */
/* The rules of a time-sheet line: each field trimmed, checked and stored in
   g_tsStructRec, every failure a message of the verdict, naming its field by
   g_tsFieldNames. */
#ifndef TIME_SHEET_RULES_H
#define TIME_SHEET_RULES_H

#include "common/editVerdict.h"

/* The employee numbers a time sheet may carry. */
enum { TS_MIN_EMP_NO = 100, TS_MAX_EMP_NO = 1000 };

/* Splits line in place into its four fields (each ends at a comma, CR or LF;
   absent fields are empty; anything after the fourth is ignored) and checks
   every one of them into g_tsStructRec, even after a failure; an empty field
   is missing. Each failure sets g_CC to '0' and adds its message to
   verdict. Returns g_CC. */
char funcEditTimeSheetFields(char *line, EditVerdict *verdict);

#endif
