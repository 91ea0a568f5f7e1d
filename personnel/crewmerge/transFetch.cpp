/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"
#include "personnelRecords.h"

// Unpacks one record of a file image, counted from 0, into the shared vptStructRec.
void funcCopyTransBuf2TransStruct(const unsigned char *buffer) {
  funcUnpackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, buffer, &vptStructRec);
}

char funcFetchTransRec(const StructFileImage *editedFile, int32_t recNo) {
  // Tests the record's end, so a partial last record also gives '0'; vptStructRec stays untouched.
  if (recNo < 0 || ((size_t)recNo + 1) * EDITED_TRANS_RECORD_SIZE > editedFile->size) return '0';
  funcCopyTransBuf2TransStruct(editedFile->bytes + (size_t)recNo * EDITED_TRANS_RECORD_SIZE);
  return '1';
}
