/* SPDX-License-Identifier: MIT */
#include "crewkeys.h"

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>

#include "common/recordLayout.h"
#include "common/retryCalls.h"
#include "keyArrays.h"
#include "personnelRecords.h"

/* The edited file is read in blocks of 2048 records: small enough to stay in
   the processor's cache, and a read of them costs less than mapping the
   file's pages to take 5 bytes of each record (measured). */
static unsigned char g_editedBlock[2048 * EDITED_TRANS_RECORD_SIZE];

/* Gives the three arrays room for end keys in one step: the room that
   growing them key by key by the rule would end with. */
static void funcMakeRoomForKeys(TransKeyArrays *keys, size_t end) {
  if (end > (size_t)INT_MAX) funcEndOutOfKeyMemory();
  funcReserveKeyArray(&keys->codes, (int)end);
  funcReserveKeyArray(&keys->empNos, (int)end);
  funcReserveKeyArray(&keys->recNos, (int)end);
}

/* Stores the keys of count whole records from records on behind those in
   keys, which have room for them. */
static void funcTakeKeys(TransKeyArrays *keys, const unsigned char *records, size_t count) {
  const int end = keys->count + (int)count;
  const unsigned char *record = records;
  for (int i = keys->count; i < end; i++, record += EDITED_TRANS_RECORD_SIZE) {
    keys->codes[i] = (char)funcFieldBytes(g_editedTransLayout, TF_TRANS_CODE, record)[0];
    keys->empNos[i] = funcLoadIntField(g_editedTransLayout, TF_EMP_NO, record);
    keys->recNos[i] = i;
  }
  keys->count = end;
}

int funcLoadTransKeys(int editedFd, TransKeyArrays *keys) {
  /* A file's keys get their room at once; a pipe's a block at a time. */
  size_t room = 0;
  struct stat status;
  if (fstat(editedFd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    room = (size_t)status.st_size / EDITED_TRANS_RECORD_SIZE;
    if (room > 0) funcMakeRoomForKeys(keys, room);
  }
  size_t held = 0; /* bytes in the block, a record that the last read cut at its end */
  for (;;) {
    const ssize_t got = funcReadSome(editedFd, g_editedBlock + held, sizeof g_editedBlock - held);
    if (got < 0) return 0;
    held += (size_t)got;
    if (got > 0 && held < sizeof g_editedBlock) continue; /* a pipe gives a block in pieces */
    const size_t count = held / EDITED_TRANS_RECORD_SIZE;
    const size_t end = (size_t)keys->count + count;
    if (end > room) {
      funcMakeRoomForKeys(keys, end);
      room = end;
    }
    funcTakeKeys(keys, g_editedBlock, count);
    held -= count * EDITED_TRANS_RECORD_SIZE;
    if (got == 0) return 1; /* a trailing piece of a record is ignored */
    memmove(g_editedBlock, g_editedBlock + count * EDITED_TRANS_RECORD_SIZE, held);
  }
}
