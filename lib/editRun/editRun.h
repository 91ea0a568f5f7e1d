/* SPDX-License-Identifier: MIT */
/* The run of an edit program: a text file read line by line, each line
   reported and edited, the valid ones written as fixed-length records to a
   new output file that gets its name when every record reached it. The
   program gives its table; the run is the same for every edit program. */
#ifndef QUILL_EDIT_RUN_H
#define QUILL_EDIT_RUN_H

#include "common/fileMessages.h"

enum { EDIT_LINE_CAPACITY = 128 /* the longest line buffer of an edit program */ };

/* Edits line number recordNumber, which the run read with the result
   readResult (FGETS_LINE or FGETS_LINE_TOO_LONG) and whose processing line
   it printed; writes its record when it is valid. Returns 1, or 0 once a
   record failed to reach the file. */
typedef int (*EditProgramLine)(char *line, int readResult, int recordNumber);

struct EditProgram {
  const char *title;             /* printed before the first line */
  const char *inputName;         /* the text file read */
  const char *outputName;        /* the record file written */
  int recordSize;                /* bytes of one record */
  int lineSize;                  /* the line buffer, at most EDIT_LINE_CAPACITY */
  EditProgramLine editLine;      /* one line */
  const char *unknownFileFormat; /* printf format, %s the file's name */
};

/* The whole run of program, after its command line; ends the process with
   status 0 when every line was edited and the file is complete, else 1. */
[[noreturn]] void funcRunEditProgram(const EditProgram *program);

#endif
