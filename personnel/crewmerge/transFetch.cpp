#include "crewmerge.h"
#include "personnelRecords.h"
#include "recordFile.h"

void funcCopyTransBuf2TransStruct(const unsigned char *buffer) {
  funcUnpackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, buffer, &vptStructRec);
}

char funcFetchTransRec(FILE *editedFile, int32_t recNo, unsigned char *buffer) {
  if (funcReadRecordAt(editedFile, recNo, EDITED_TRANS_RECORD_SIZE, buffer) != RECORD_DONE) return '0';
  funcCopyTransBuf2TransStruct(buffer);
  return '1';
}
