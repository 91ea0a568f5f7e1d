/* SPDX-License-Identifier: MIT */
#include "crewkeys.h"

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "common/recordLayout.h"
#include "fileImage.h"
#include "keyArrays.h"
#include "personnelRecords.h"

/* An edited file that cannot be mapped is read in blocks of 8192 records,
   and the key arrays grow a block at a time. */
static unsigned char g_editedBlock[8192 * EDITED_TRANS_RECORD_SIZE];

/* Gives the three arrays room for count more keys in one step: the room
   that growing them key by key by the rule would end with. */
static void funcMakeRoomForKeys(TransKeyArrays *keys, size_t count) {
  if (count > (size_t)(INT_MAX - keys->count)) funcEndOutOfKeyMemory();
  const int end = keys->count + (int)count;
  funcReserveKeyArray(&keys->codes, end);
  funcReserveKeyArray(&keys->empNos, end);
  funcReserveKeyArray(&keys->recNos, end);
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

/* Pages of the mapping given back once their keys are taken, so that the
   file's pages do not stay in the run's memory. */
enum { MAPPED_CHUNK_SIZE = 16 << 20 };

/* The keys of every whole record of a mapped edited file: the arrays get
   their room at once, the keys are taken a chunk of the mapping at a time,
   and only the 5 key bytes of each record are read.
   Returns 0 when the file was cut under the mapping. */
static int funcLoadMappedKeys(const StructFileImage *image, TransKeyArrays *keys) {
  const size_t records = image->size / EDITED_TRANS_RECORD_SIZE;
  funcMakeRoomForKeys(keys, records);
  const size_t recordsPerChunk = (size_t)MAPPED_CHUNK_SIZE / EDITED_TRANS_RECORD_SIZE;
  const uintptr_t pageMask = ~((uintptr_t)getpagesize() - 1);
  unsigned char *kept = image->bytes; /* the pages from here on are still mapped in */
  for (size_t taken = 0; taken < records;) {
    const size_t count = records - taken < recordsPerChunk ? records - taken : recordsPerChunk;
    funcTakeKeys(keys, image->bytes + taken * EDITED_TRANS_RECORD_SIZE, count);
    taken += count;
    unsigned char *next = (unsigned char *)((uintptr_t)(image->bytes + taken * EDITED_TRANS_RECORD_SIZE) & pageMask);
    madvise(kept, (size_t)(next - kept), MADV_DONTNEED);
    kept = next;
  }
  return !funcFileImageCut(image);
}

int funcLoadTransKeys(int editedFd, TransKeyArrays *keys) {
  StructFileImage image;
  if (funcTryMapFileImage(editedFd, &image)) {
    const int whole = funcLoadMappedKeys(&image, keys);
    funcReleaseFileImage(&image);
    return whole;
  }
  size_t held = 0; /* bytes in the block, a record that the last read cut at its end */
  for (;;) {
    const ssize_t got = read(editedFd, g_editedBlock + held, sizeof g_editedBlock - held);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 0;
    held += (size_t)got;
    if (got > 0 && held < sizeof g_editedBlock) continue; /* a pipe gives a block in pieces */
    const size_t count = held / EDITED_TRANS_RECORD_SIZE;
    funcMakeRoomForKeys(keys, count);
    funcTakeKeys(keys, g_editedBlock, count);
    held -= count * EDITED_TRANS_RECORD_SIZE;
    if (got == 0) return 1; /* a trailing piece of a record is ignored */
    memmove(g_editedBlock, g_editedBlock + count * EDITED_TRANS_RECORD_SIZE, held);
  }
}
