/* SPDX-License-Identifier: MIT */
#include "editRun.h"

#include <stdio.h>

#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/newOutputFile.h"
#include "common/recordBlocks.h"
#include "common/runClock.h"
#include "editLines.h"
#include "quill.h"

/* Reads the next line into buffer (size bytes), counts it in *recordNumber
   and prints its processing line. A line longer than size - 1 characters
   shows its first size - 1 characters and is reported as too long. A line
   holding a NUL byte shows the text up to it; the line's edit makes it an
   invalid record. Returns fgets_wrapper's result: at FGETS_END_OF_INPUT
   nothing is counted or printed. */
static int funcReadEditLine(char *buffer, int size, EditInput *input, int *recordNumber) {
  const EditLine line = funcReadEditInputLine(input, buffer, size);
  if (line.result == FGETS_END_OF_INPUT) return line.result;
  ++*recordNumber;
  funcReportProcessing(*recordNumber, buffer, line.length);
  if (line.result == FGETS_LINE_TOO_LONG) funcReportLineTooLong(size - 1);
  return line.result;
}

/* The input, a large block of its own. */
static EditInput g_input;

void funcRunEditProgram(const EditProgram *program) {
  funcStartReport();
  funcStartRunClock();
  funcReportText(program->title);
  EditInput *input = &g_input;
  if (!funcOpenEditInput(input, program->inputName)) {
    funcRemovePreviousOutput(program->outputName); /* no later program takes it for this run's */
    funcFatalEnd(1, program->unknownFileFormat, program->inputName);
  }
  /* The output appears under its name only when every record reached it. */
  NewOutputFile output;
  if (!funcOpenNewOutput(&output, program->outputName)) {
    funcCloseEditInput(input);
    funcFatalEnd(1, program->unknownFileFormat, program->outputName);
  }
  funcAttachRecordFile(fileno(output.stream), (size_t)program->recordSize);

  char line[EDIT_LINE_CAPACITY];
  const int lineSize = program->lineSize < (int)sizeof line ? program->lineSize : (int)sizeof line;
  int recordNumber = 0;
  int readResult;
  while ((readResult = funcReadEditLine(line, lineSize, input, &recordNumber)) != FGETS_END_OF_INPUT) {
    if (!program->editLine(line, readResult, recordNumber)) funcEndAtFailedRecord();
  }
  if (!funcFlushRecordBlock()) funcEndAtFailedRecord();

  /* Not readable as a text file (a directory, say): as if it could not be
     opened; the edit of a part of the file is no output file. */
  const bool unreadable = input->failed;
  funcCloseEditInput(input);
  if (unreadable) funcFatalEnd(1, program->unknownFileFormat, program->inputName);
  /* A file that cannot be made durable and named is lost all the same: the
     loss is the last record's. */
  if (!funcPublishNewOutput(&output)) funcFatalEnd(1, RECORD_WRITE_ERROR_FORMAT, recordNumber);
  funcExitReport(0);
}
