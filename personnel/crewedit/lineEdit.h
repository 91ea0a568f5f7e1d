/* One line of the transaction edit run: its report and, when it is valid,
   its record in the edited file. */
#ifndef CREWEDIT_LINE_EDIT_H
#define CREWEDIT_LINE_EDIT_H

#include <stdio.h>

enum { LINE_BUFFER_SIZE = 128 };

/* Edits line number recordNumber as fgets_wrapper read it (readResult) and
   writes its record when it is valid. Returns 1, or 0 when the record could
   not be written (the write error is reported). */
int funcEditLine(char *line, int readResult, int recordNumber, FILE *editedFile);

#endif
