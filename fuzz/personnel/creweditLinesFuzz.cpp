// SPDX-License-Identifier: MIT
// Arbitrary bytes as a transaction file: the edit run must stay within its
// buffers and write only well-formed records.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <unistd.h>

#include "common/recordBlocks.h"
#include "personnelRecords.h"
#include "quill.h"
#include "transLine.h"
#include "transactionRules.h"

// Edits each input as a whole transaction file, then reads back the records written and aborts on
// a malformed one. One temporary file serves the whole process and is emptied before each input. A
// record needs a known code, an employee number from 100 to 1000 and a terminator in the last byte
// of its text fields; the zero code is tested separately because strchr also finds the end of its
// string.
static void funcCheckRecord(const unsigned char *record) {
  if (strchr("acd", record[g_editedTransLayout[TF_TRANS_CODE].offset]) == NULL ||
      record[g_editedTransLayout[TF_TRANS_CODE].offset] == '\0')
    abort();
  int32_t empNo = funcLoadIntField(g_editedTransLayout, TF_EMP_NO, record);
  if (empNo < 100 || empNo > 1000) abort();
  for (int i = 0; i < TRANS_FIELD_COUNT; i++) {
    const FieldLayout *f = &g_editedTransLayout[i];
    if (f->kind == FIELD_TEXT && record[f->offset + f->width - 1] != '\0') abort();
  }
}

static FILE *g_editedFile;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (freopen("/dev/null", "w", stdout) == NULL) return 1;
  g_editedFile = tmpfile();
  return g_editedFile == NULL ? 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  FILE *transFile = fmemopen(const_cast<uint8_t *>(data), size, "r");
  const int editedFd = fileno(g_editedFile);
  // Truncating does not move the file offset; without the seek the next write would leave a gap of
  // zeros at the start.
  if (transFile == NULL || ftruncate(editedFd, 0) != 0 || lseek(editedFd, 0, SEEK_SET) != 0) abort();
  funcAttachRecordFile(editedFd, EDITED_TRANS_RECORD_SIZE);
  char line[TRANS_LINE_SIZE];
  int recordNumber = 0;
  int readResult;
  while ((readResult = fgets_wrapper(line, sizeof line, transFile)) != FGETS_END_OF_INPUT) {
    if (!funcEditLine(line, readResult, ++recordNumber)) abort();
  }
  fclose(transFile);
  // The flush has to come before the size is taken, or records still held in the block would be
  // missed.
  if (!funcFlushRecordBlock()) abort();
  const off_t editedSize = lseek(editedFd, 0, SEEK_END);
  if (editedSize < 0 || editedSize % EDITED_TRANS_RECORD_SIZE != 0) abort();
  unsigned char record[EDITED_TRANS_RECORD_SIZE];
  for (off_t at = 0; at < editedSize; at += EDITED_TRANS_RECORD_SIZE) {
    if (pread(editedFd, record, sizeof record, at) != (ssize_t)sizeof record) abort();
    funcCheckRecord(record);
  }
  return 0;
}
