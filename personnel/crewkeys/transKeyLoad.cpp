/* SPDX-License-Identifier: MIT */
#include "crewkeys.h"

#include <errno.h>
#include <limits.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "common/recordLayout.h"
#include "fileImage.h"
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

/* Pages of the mapping given back once their keys are taken, so that the
   file's pages do not stay in the run's memory. */
enum { MAPPED_CHUNK_SIZE = 16 << 20 };

/* The keys of every whole record of a mapped edited file: the arrays get
   their room at once, and only the 5 key bytes of each record are read.
   Returns 0 when the file was cut under the mapping. */
static int funcLoadMappedKeys(const StructFileImage *image, TransKeyArrays *keys) {
  const size_t records = image->size / EDITED_TRANS_RECORD_SIZE;
  if (records > (size_t)INT_MAX) funcEndOutOfKeyMemory();
  const int count = (int)records;
  funcReserveKeyArray(&keys->codes, count);
  funcReserveKeyArray(&keys->empNos, count);
  funcReserveKeyArray(&keys->recNos, count);
  const unsigned char *record = image->bytes;
  unsigned char *kept = image->bytes; /* the pages from here on are still mapped in */
  for (int i = 0; i < count; i++, record += EDITED_TRANS_RECORD_SIZE) {
    if (record >= kept + MAPPED_CHUNK_SIZE) {
      madvise(kept, MAPPED_CHUNK_SIZE, MADV_DONTNEED);
      kept += MAPPED_CHUNK_SIZE;
    }
    keys->codes[i] = (char)funcFieldBytes(g_editedTransLayout, TF_TRANS_CODE, record)[0];
    keys->empNos[i] = funcLoadIntField(g_editedTransLayout, TF_EMP_NO, record);
    keys->recNos[i] = i;
  }
  keys->count = count;
  return !funcFileImageCut(image);
}

int funcLoadTransKeys(int editedFd, TransKeyArrays *keys) {
  StructFileImage image;
  if (funcTryMapFileImage(editedFd, &image)) {
    const int whole = funcLoadMappedKeys(&image, keys);
    funcReleaseFileImage(&image);
    return whole;
  }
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
