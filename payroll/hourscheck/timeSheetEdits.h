/* SPDX-License-Identifier: MIT */
/* The field edits of a time sheet. Each trims its field text, checks it,
   stores the accepted value in g_tsStructRec, and on failure prints one
   message naming the field by g_tsFieldNames[index] and sets g_CC to '0'.
   Each returns g_CC. */
#ifndef TIME_SHEET_EDITS_H
#define TIME_SHEET_EDITS_H

char funcEditEmpNo(const char *text, int index);
char funcEditWorkOrder(const char *text, int index);
char funcEditPayPeriod(const char *text, int index);
char funcEditHrsWkd(const char *text, int index);

#endif
