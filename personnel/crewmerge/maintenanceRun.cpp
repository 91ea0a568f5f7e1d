/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include <stdio.h>

#include "common/fileLock.h"
#include "common/fileMessages.h"
#include "common/streamBuffer.h"
#include "keyArrays.h"
#include "masterFile.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "common/recordLayout.h"

/* The master key arrays; they live until the process ends. */
static int32_t *g_arrMasterKeys;
static int32_t *g_arrMasterRecNos;

/* The edited transactions, read once. */
static StructFileImage g_editedImage = {NULL, 0, 0};

struct RunTotals {
  int processed, added, changed, deleted;
};

/* Applies the transaction in vptStructRec, whose master record (if any) was
   found at position found. */
static void funcApplyTransaction(int found, const unsigned char *rawRecord, RunTotals *totals) {
  const int32_t empNo = vptStructRec.empNo;
  switch (vptStructRec.transCode) {
    case 'a':
      if (found >= 0) {
        printf(
            "\nWarning 500: A masterfile record already exists with employee number %d, transaction record skipped\n",
            empNo);
        return;
      }
      funcStruct2buf2MasterFile('a', numKeys, rawRecord);
      funcStoreMasterKey(&g_arrMasterKeys, &g_arrMasterRecNos, numKeys, empNo);
      funcIndexAddedKey(empNo, numKeys);
      numKeys++;
      totals->added++;
      return;
    case 'c':
    case 'd':
      if (found < 0) {
        printf(
            "\nWarning %d: No matching masterfile record exists with employee number %d, transaction record skipped\n",
            vptStructRec.transCode == 'c' ? 501 : 503, empNo);
        return;
      }
      if (g_pmStructRec.status == 'i') {
        printf(
            "\nWarning 502: The masterfile record with employee number %d, is marked with a status of inactive (i), "
            "transaction record skipped\n",
            empNo);
        return;
      }
      funcStruct2buf2MasterFile(vptStructRec.transCode, g_arrMasterRecNos[found], rawRecord);
      (vptStructRec.transCode == 'c' ? totals->changed : totals->deleted)++;
      return;
  }
}

/* An input file opened for reading under a shared lock, or NULL. */
static FILE *funcOpenLockedInput(const char *name) {
  FILE *file;
  /* Waits for a writer of the file; one that cannot be opened or locked is the caller's unknown file. */
  return funcOpenLocked(name, "rb", FILE_LOCK_SHARED, LOCK_SAY_WAITING, &file) == LOCK_TAKEN ? file : NULL;
}

int funcMaintainMasterFile(void) {
  puts("\nPersonnel Master File Maintenance Report\n");
  g_arrMasterKeys = funcNewKeyArray<int32_t>();
  g_arrMasterRecNos = funcNewKeyArray<int32_t>();
  numKeys = funcLoadPMKA(&g_arrMasterKeys, &g_arrMasterRecNos);

  FILE *keyFile = funcOpenLockedInput(g_SortedTransKeyFile);
  if (keyFile == NULL) funcFatalEnd(104, UNKNOWN_FILE_FORMAT, g_SortedTransKeyFile);
  static char keyBlock[1 << 16];
  funcUseLargeBuffer(keyFile, keyBlock);
  FILE *editedFile = funcOpenLockedInput(g_EditedTransFile);
  if (editedFile == NULL) funcFatalEnd(106, "Error 106: " UNKNOWN_FILE_FORMAT, g_EditedTransFile);
  /* A read error leaves the records before it: a key naming a later one
     ends the run with Error 110, as a failed read of that record would. */
  funcReadWholeFile(editedFile, &g_editedImage);

  RunTotals totals = {0, 0, 0, 0};
  unsigned char keyRecord[TRANS_KEY_RECORD_SIZE];
  unsigned char rawRecord[MASTER_RECORD_SIZE];
  while (fread(keyRecord, TRANS_KEY_RECORD_SIZE, 1, keyFile) == 1) {
    totals.processed++;
    funcUnpackRecord(g_transKeyLayout, KF_COUNT, keyRecord, &ptkStructRec);
    if (funcFetchTransRec(&g_editedImage, ptkStructRec.recNo) != '1')
      funcFatalEnd(110,
                   "\nError 110: Invalid transaction or key file, unable to fetch transaction record number %d for "
                   "employee %d, process is terminating abnormally . . .\n",
                   ptkStructRec.recNo, ptkStructRec.empNo);
    if (vptStructRec.empNo != ptkStructRec.empNo)
      funcFatalEnd(109,
                   "\nError 109: The key file employee number field %d, does not match the edit transaction file "
                   "employee number field %d\n"
                   "The transaction key file %s or the edited transaction file %s is invalid. The process is "
                   "terminating abnormally . . .\n",
                   ptkStructRec.empNo, vptStructRec.empNo, g_SortedTransKeyFile, g_EditedTransFile);
    const int found = funcFetchPMRec2PMStruct(rawRecord, vptStructRec.empNo, g_arrMasterRecNos);
    funcApplyTransaction(found, rawRecord, &totals);
  }
  if (ferror(keyFile))
    funcFatalEnd(101,
                 "\nError 101: There were errors encountered when reading file %s, the process is terminating "
                 "abnormally\n",
                 g_SortedTransKeyFile);
  printf("Total number of transaction records processed: %d, records added: %d, changed: %d, deleted %d\n\n",
         totals.processed, totals.added, totals.changed, totals.deleted);
  fclose(keyFile);
  fclose(editedFile);
  funcCloseMasterFile();
  return 0;
}
