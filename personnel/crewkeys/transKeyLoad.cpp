#include "crewkeys.h"

#include "common/recordLayout.h"
#include "common/streamBuffer.h"
#include "keyArrays.h"
#include "personnelRecords.h"

/* The edited file is read in large pieces: one system call per 1024 records. */
static char g_editedFileBuffer[1024 * EDITED_TRANS_RECORD_SIZE];

int funcLoadTransKeys(FILE *editedFile, TransKeyArrays *keys) {
  funcUseLargeBuffer(editedFile, g_editedFileBuffer);
  unsigned char buffer[EDITED_TRANS_RECORD_SIZE];
  while (fread(buffer, EDITED_TRANS_RECORD_SIZE, 1, editedFile) == 1) {
    const int i = keys->count;
    funcMakeRoomForKey(&keys->codes, i);
    funcMakeRoomForKey(&keys->empNos, i);
    funcMakeRoomForKey(&keys->recNos, i);
    keys->codes[i] = (char)funcFieldBytes(g_editedTransLayout, TF_TRANS_CODE, buffer)[0];
    keys->empNos[i] = funcLoadIntField(g_editedTransLayout, TF_EMP_NO, buffer);
    keys->recNos[i] = i;
    keys->count++;
  }
  return !ferror(editedFile);
}
