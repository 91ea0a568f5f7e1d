/* SPDX-License-Identifier: MIT */
/* The fields of one time-sheet line. */
#ifndef TIME_SHEET_LINE_H
#define TIME_SHEET_LINE_H

/* Splits line in place into its four fields (each ends at a comma, CR or LF;
   absent fields are empty; anything after the fourth is ignored) and edits
   every one of them into g_tsStructRec, even after a failure. An empty field
   prints its missing-field message. Returns g_CC. */
char funcEditTimeSheetFields(char *line);

#endif
