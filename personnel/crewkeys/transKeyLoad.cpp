/* SPDX-License-Identifier: MIT */
#include "crewkeys.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "common/recordLayout.h"
#include "keyArrays.h"
#include "personnelRecords.h"

/* The edited file is read in large blocks: one system call per 1024 records. */
static unsigned char g_editedBlock[1024 * EDITED_TRANS_RECORD_SIZE];

static void funcStoreKey(TransKeyArrays *keys, const unsigned char *record) {
  const int i = keys->count;
  funcMakeRoomForKey(&keys->codes, i);
  funcMakeRoomForKey(&keys->empNos, i);
  funcMakeRoomForKey(&keys->recNos, i);
  keys->codes[i] = (char)funcFieldBytes(g_editedTransLayout, TF_TRANS_CODE, record)[0];
  keys->empNos[i] = funcLoadIntField(g_editedTransLayout, TF_EMP_NO, record);
  keys->recNos[i] = i;
  keys->count++;
}

int funcLoadTransKeys(int editedFd, TransKeyArrays *keys) {
  size_t held = 0; /* bytes of a record that the end of the last read cut */
  for (;;) {
    const ssize_t got = read(editedFd, g_editedBlock + held, sizeof g_editedBlock - held);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 0;
    if (got == 0) return 1; /* a trailing piece of a record is ignored */
    held += (size_t)got;
    const unsigned char *record = g_editedBlock;
    for (; held >= EDITED_TRANS_RECORD_SIZE; held -= EDITED_TRANS_RECORD_SIZE, record += EDITED_TRANS_RECORD_SIZE)
      funcStoreKey(keys, record);
    memmove(g_editedBlock, record, held);
  }
}
