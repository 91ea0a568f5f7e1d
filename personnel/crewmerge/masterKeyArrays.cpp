/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include <string.h>
#include <sys/stat.h>

#include "masterFile.h"

FILE *pMaster = NULL;
int numKeys = 0;

static StructFileImage g_masterImage = {NULL, 0, 0};

/* Reads the whole master into g_masterImage and loads the key of every whole
   record (a trailing piece is left out of the image). */
static int funcLoadMasterImage(int32_t **keys, int32_t **recNos) {
  if (!funcReadWholeFile(pMaster, &g_masterImage)) funcEndMasterLoadError();
  const int count = (int)(g_masterImage.size / MASTER_RECORD_SIZE);
  g_masterImage.size = (size_t)count * MASTER_RECORD_SIZE;
  for (int i = 0; i < count; i++)
    funcStoreMasterKey(
        keys, recNos, i,
        funcLoadIntField(g_masterLayout, MF_EMP_NO, g_masterImage.bytes + (size_t)i * MASTER_RECORD_SIZE));
  return count;
}

int funcLoadPMKA(int32_t **keys, int32_t **recNos) {
  bool absent, writable;
  pMaster = funcOpenMasterForRun(&absent, &writable);
  /* Under the lock: a file this run found absent may have been filled by
     another run that took the lock first. */
  struct stat status;
  int count = 0;
  g_masterImage.size = 0;
  if (absent && fstat(fileno(pMaster), &status) == 0 && status.st_size == 0) {
    puts("\nInfo 100: personnel master file was created");
  } else {
    printf("\nLoading masterfile key arrays . . .\t");
    count = funcLoadMasterImage(keys, recNos);
    printf(" %d keys were loaded\n\n", count);
  }
  if (!writable) funcEndMasterOpenError();
  funcIndexMasterKeys(*keys, count);
  return count;
}

int funcFetchPMRec2PMStruct(unsigned char *rawRecord, int32_t empNo, const int32_t *recNos) {
  if (numKeys <= 0) return -1;
  const int position = funcSearchMFKeys(empNo);
  if (position < 0) return -1;
  const size_t start = (size_t)recNos[position] * MASTER_RECORD_SIZE;
  if (start + MASTER_RECORD_SIZE > g_masterImage.size) funcEndMasterRecordReadError();
  memcpy(rawRecord, g_masterImage.bytes + start, MASTER_RECORD_SIZE);
  funcCopyMasterBuf2MasterStruct(rawRecord);
  return position;
}

void funcStoreImageRecord(int32_t recNo, const unsigned char *record) {
  const size_t start = (size_t)recNo * MASTER_RECORD_SIZE;
  funcReserveFileImage(&g_masterImage, start + MASTER_RECORD_SIZE);
  memcpy(g_masterImage.bytes + start, record, MASTER_RECORD_SIZE);
  if (start + MASTER_RECORD_SIZE > g_masterImage.size) g_masterImage.size = start + MASTER_RECORD_SIZE;
}
