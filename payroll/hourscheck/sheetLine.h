/* SPDX-License-Identifier: MIT */
/* One line of the time-sheet edit run: the messages of its rules, its record
   in validTimeSheets.dat when it is valid, and its report line. */
#ifndef HOURSCHECK_SHEET_LINE_H
#define HOURSCHECK_SHEET_LINE_H

/* Empties g_tsStructRec. Returns 0. */
int funcClear_tsStructRec(void);

/* Writes g_tsStructRec, line recordNumber, with the current time as one
   record to the record writer (common/recordBlocks.h), which has it in the file before the
   report says so. Returns the number of records written: 1, or 0 once a
   record failed to reach the file. */
int funcWriteRec(int recordNumber);

/* Edits line number recordNumber, read and reported by the run with the
   result readResult, and writes its record when it is valid. Returns 1, or 0
   once a record failed to reach the file. */
int funcEditSheetLine(char *line, int readResult, int recordNumber);

#endif
