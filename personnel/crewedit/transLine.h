/* SPDX-License-Identifier: MIT */
/* One line of the transaction edit run: the messages of its rules, its
   record in the edited file when it is valid, and its report line. */
#ifndef CREWEDIT_TRANS_LINE_H
#define CREWEDIT_TRANS_LINE_H

/* Writes g_ptStructRec, line recordNumber, with the clock as editTime as one
   158-byte record (a delete record holds only its code and employee number)
   to the edited file through the record writer (common/recordBlocks.h). Returns the number of records
   written: 1, or 0 once a record failed to reach the file. */
int funcWriteRec(int recordNumber);

/* Edits line number recordNumber, read and reported by the run with the
   result readResult, and writes its record when it is valid. Returns 1, or 0
   once a record failed to reach the file. */
int funcEditLine(char *line, int readResult, int recordNumber);

#endif
