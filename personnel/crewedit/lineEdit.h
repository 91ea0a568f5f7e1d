/* SPDX-License-Identifier: MIT */
/* One line of the transaction edit run: its report and, when it is valid,
   its record in the edited file. */
#ifndef CREWEDIT_LINE_EDIT_H
#define CREWEDIT_LINE_EDIT_H

#include <stdio.h>

enum { LINE_BUFFER_SIZE = 128 };

/* Edits line number recordNumber, read and reported by funcReadEditLine with
   the result readResult, and writes its record when it is valid. Returns 1,
   or 0 once a record failed to reach the file (funcEndAtFailedRecord ends
   the run). */
int funcEditLine(char *line, int readResult, int recordNumber);

/* Edits every line of transFile into the edited file of g_recordBlocks, up
   to a record that cannot be written. Returns the number of lines read;
   *written becomes 0 once a record failed to reach the file. */
int funcEditLines(FILE *transFile, int *written);

#endif
