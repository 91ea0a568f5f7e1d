/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

#include <stdio.h>
#include <sys/stat.h>

#include "common/fileLock.h"
#include "common/fileMessages.h"
#include "keyArrays.h"
#include "masterFile.h"
#include "quill.h"

/* The key arrays; they live until the process ends. */
static int32_t *g_arrMasterKeys;
static int32_t *g_arrMasterRecNos;

int funcListMasterFile(void) {
  struct stat status;
  if (stat(g_PersonnelMasterFile, &status) != 0)
    funcFatalEnd(100, "Info 100 - " UNKNOWN_FILE_FORMAT ": there are no records to list.", g_PersonnelMasterFile);
  FILE *master = fopen(g_PersonnelMasterFile, "rb");
  if (master == NULL) funcEndMasterOpenError();
  /* Shared: the maintenance run writes under an exclusive lock, so no half
     done change is listed. A file that cannot be locked is read all the
     same. */
  funcLockOpenFile(fileno(master), FILE_LOCK_SHARED, g_PersonnelMasterFile, LOCK_SAY_WAITING);
  funcChooseListingColours();

  MasterSource sourceStructRec;
  funcOpenMasterSource(&sourceStructRec, master);
  g_arrMasterKeys = funcNewKeyArray<int32_t>();
  g_arrMasterRecNos = funcNewKeyArray<int32_t>();
  const int count = funcLoadListingKeys(&g_arrMasterKeys, &g_arrMasterRecNos, &sourceStructRec);
  static const char *const typeNames[] = {"int", "int"};
  funcSortKeys(count, 1, typeNames, 2, g_arrMasterKeys, g_arrMasterRecNos);

  funcPrintPageHeader();
  unsigned char record[MASTER_RECORD_SIZE];
  for (int p = 0; p < count; p++) {
    funcListingRecord(&sourceStructRec, p, g_arrMasterRecNos, record);
    funcPrintRecordBlock(p + 1, record);
  }
  funcCloseMasterSource(&sourceStructRec);
  fclose(master);
  return 0;
}
