/* SPDX-License-Identifier: MIT */
#include "crewkeys.h"

#include "common/recordLayout.h"
#include "common/newOutputFile.h"
#include "personnelRecords.h"

/* The keys are packed into a block and the block goes out in one write. */
constexpr int KEYS_PER_BLOCK = 32768;

static unsigned char g_keyBlock[KEYS_PER_BLOCK * TRANS_KEY_RECORD_SIZE];

/* Packs one 9-byte key record into buffer: its three fields fill it whole. */
static void funcPackKeyRec(unsigned char *buffer, char transCode, int32_t empNo, int32_t recNo) {
  static_assert(TRANS_KEY_RECORD_SIZE == 1 + 4 + 4);
  buffer[g_transKeyLayout[KF_TRANS_CODE].offset] = (unsigned char)transCode;
  funcStoreInt32(buffer + g_transKeyLayout[KF_EMP_NO].offset, empNo);
  funcStoreInt32(buffer + g_transKeyLayout[KF_REC_NO].offset, recNo);
}

int funcWriteKeyFile(int keyFd, const TransKeyArrays *keys) {
  for (int blockStart = 0; blockStart < keys->count; blockStart += KEYS_PER_BLOCK) {
    const int inBlock = keys->count - blockStart < KEYS_PER_BLOCK ? keys->count - blockStart : KEYS_PER_BLOCK;
    for (int i = 0; i < inBlock; i++) {
      const int pos = blockStart + i;
      funcPackKeyRec(g_keyBlock + i * TRANS_KEY_RECORD_SIZE, keys->codes[pos], keys->empNos[pos], keys->recNos[pos]);
    }
    const size_t size = (size_t)inBlock * TRANS_KEY_RECORD_SIZE;
    const size_t written = funcWriteNewOutput(keyFd, g_keyBlock, size);
    if (written < size) return blockStart + (int)(written / TRANS_KEY_RECORD_SIZE);
  }
  return -1;
}
