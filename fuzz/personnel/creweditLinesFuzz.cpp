// Arbitrary bytes as a transaction file: the edit run must stay within its
// buffers and write only well-formed records.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lineEdit.h"
#include "personnelRecords.h"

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

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (freopen("/dev/null", "w", stdout) == NULL) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  FILE *transFile = fmemopen(const_cast<uint8_t *>(data), size, "r");
  char *edited = NULL;
  size_t editedSize = 0;
  FILE *editedFile = open_memstream(&edited, &editedSize);
  if (transFile == NULL || editedFile == NULL) abort();
  int written;
  funcEditLines(transFile, editedFile, &written);
  fclose(transFile);
  fclose(editedFile);
  if (!written || editedSize % EDITED_TRANS_RECORD_SIZE != 0) abort();
  for (size_t at = 0; at < editedSize; at += EDITED_TRANS_RECORD_SIZE) {
    funcCheckRecord(reinterpret_cast<unsigned char *>(edited) + at);
  }
  free(edited);
  return 0;
}
