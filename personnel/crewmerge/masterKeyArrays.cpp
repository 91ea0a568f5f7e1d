#include "crewmerge.h"

#include <sys/stat.h>

#include "masterFile.h"

FILE *pMaster = NULL;
int numKeys = 0;

int funcLoadPMKA(int32_t **keys, int32_t **recNos) {
  int count = 0;
  struct stat status;
  if (stat(g_PersonnelMasterFile, &status) != 0) {
    FILE *created = fopen(g_PersonnelMasterFile, "w");
    if (created == NULL) funcFatalEnd(118, "\nError 118: file %s is unknown\n", g_PersonnelMasterFile);
    puts("\nInfo 100: personnel master file was created");
    fclose(created);
  } else {
    FILE *master = fopen(g_PersonnelMasterFile, "rb");
    if (master == NULL) funcEndMasterOpenError();
    printf("\nLoading masterfile key arrays . . .\t");
    count = funcLoadPMKeys(keys, recNos, master);
    fclose(master);
    printf(" %d keys were loaded\n\n", count);
  }
  pMaster = fopen(g_PersonnelMasterFile, "rb+");
  if (pMaster == NULL) funcEndMasterOpenError();
  return count;
}

int funcSearchMFKeys(int32_t empNo, const int32_t *keys) {
  for (int i = 0; i < numKeys; i++)
    if (keys[i] == empNo) return i;
  return -1;
}

int funcFetchPMRec2PMStruct(unsigned char *rawRecord, int32_t empNo, const int32_t *keys, const int32_t *recNos) {
  if (numKeys <= 0) return -1;
  const int position = funcSearchMFKeys(empNo, keys);
  if (position < 0) return -1;
  funcReadMasterRecord(pMaster, recNos[position], rawRecord);
  funcCopyMasterBuf2MasterStruct(rawRecord);
  return position;
}
