/* SPDX-License-Identifier: MIT */
/* The transaction record in hand and its 158-byte form in the edited file. */
#ifndef CREWEDIT_TRANS_RECORD_H
#define CREWEDIT_TRANS_RECORD_H

/* Empties every field of g_ptStructRec; returns 0. */
int funcClearptStructRec(void);

/* Writes g_ptStructRec, line recordNumber, with the clock as editTime as one
   158-byte record (a delete record holds only its code and employee number)
   to the edited file of g_recordBlocks. Returns the number of records
   written: 1, or 0 once a record failed to reach the file. */
int funcWriteRec(int recordNumber);

#endif
