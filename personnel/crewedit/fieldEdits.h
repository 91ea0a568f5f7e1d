/* SPDX-License-Identifier: MIT */
/* The field edits of a transaction line: they check every field after the
   transaction code, store the accepted values in g_ptStructRec, print one
   message per failing field and set g_intCC to '0' on any failure. */
#ifndef CREWEDIT_FIELD_EDITS_H
#define CREWEDIT_FIELD_EDITS_H

enum { EDIT_FIELD_COUNT = 17 };

/* The number of entries of g_Provinces that are searched. */
extern const int numberOfProvs;

/* Edits the 17 fields of an add or change line (transCode already set).
   restOfLine is split in place; NULL stands for a line without fields.
   Returns g_intCC. */
char funcEditTrans(char *restOfLine);

/* Edits the employee number of a delete line; the rest is ignored. */
char funcDeleteTrans(char *restOfLine);

/* '1' when text is one of the first numberOfProvs province codes. */
char funcMatchProv(const char *text);

#endif
