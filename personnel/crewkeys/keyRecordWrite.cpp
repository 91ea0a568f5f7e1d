#include "crewkeys.h"

#include <string.h>

#include "common/recordLayout.h"
#include "common/recordWrite.h"
#include "common/streamBuffer.h"
#include "personnelRecords.h"

/* Keys wait in the stream buffer in whole blocks and are flushed block by
   block, so a failing flush names the first key of the block it lost. */
constexpr int KEYS_PER_BLOCK = 4096;

static char g_keyBlock[KEYS_PER_BLOCK * TRANS_KEY_RECORD_SIZE];

int funcWriteKeyRec(FILE *keyFile, char transCode, int32_t empNo, int32_t recNo) {
  TransKeyRecord key = {transCode, empNo, recNo};
  unsigned char buffer[TRANS_KEY_RECORD_SIZE];
  memset(buffer, 0, sizeof buffer);
  funcPackRecord(g_transKeyLayout, KF_COUNT, &key, buffer);
  return funcWriteRecord(keyFile, buffer, sizeof buffer);
}

int funcWriteKeyFile(FILE *keyFile, const TransKeyArrays *keys) {
  funcUseLargeBuffer(keyFile, g_keyBlock);
  int blockStart = 0;
  for (int pos = 0; pos < keys->count; pos++) {
    if (pos - blockStart == KEYS_PER_BLOCK) {
      if (fflush(keyFile) != 0) return blockStart;
      blockStart = pos;
    }
    if (funcWriteKeyRec(keyFile, keys->codes[pos], keys->empNos[pos], keys->recNos[pos]) != 1) return pos;
  }
  if (fflush(keyFile) != 0 || fclose(keyFile) != 0) return blockStart;
  return -1;
}
