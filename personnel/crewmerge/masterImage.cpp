/* SPDX-License-Identifier: MIT */
/* The master file opened, locked and read into memory once; the run then
   reads its records there and the record write keeps it equal to the file. */
#include "crewmerge.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include "common/fileLock.h"
#include "common/fileMessages.h"
#include "masterFile.h"

FILE *pMaster = NULL;
int numKeys = 0;

static StructFileImage g_masterImage;

/* How often the run opens the name again when the master it found is gone
   by the time it is locked. */
enum { MASTER_OPEN_ATTEMPTS = 100 };

/* Creates an empty master where the name holds none, without truncating a
   file that has appeared there meanwhile; through a symbolic link to no
   file too. Returns whether this run created it; Error 118 when it cannot. */
static bool funcCreateMaster(void) {
  FILE *created = fopen(g_PersonnelMasterFile, "wbx");
  struct stat link, target;
  if (created == NULL && errno == EEXIST && lstat(g_PersonnelMasterFile, &link) == 0 && S_ISLNK(link.st_mode) &&
      stat(g_PersonnelMasterFile, &target) != 0 && errno == ENOENT)
    created = fopen(g_PersonnelMasterFile, "ab");
  if (created == NULL && errno == EEXIST) return false; /* another run's */
  if (created == NULL) funcFatalEnd(118, "\nError 118: " UNKNOWN_FILE_FORMAT "\n", g_PersonnelMasterFile);
  fclose(created);
  return true;
}

/* Opens personnelMaster.dat for the run and locks it exclusively (waiting,
   with one line on standard error, while another run holds it), by the
   lock policy: the file locked is the one the name holds then, opened again
   when it was replaced meanwhile. A master that is absent, or gone by the
   time it is locked, is created (*absent), never truncated; an existing one
   is opened for update, or for reading only when it may not be (*writable
   false). Error 118 when it cannot be created, Error 103 when it cannot be
   opened or locked. */
static FILE *funcOpenMasterForRun(bool *absent, bool *writable) {
  *absent = false;
  for (int attempt = 0; attempt < MASTER_OPEN_ATTEMPTS; attempt++) {
    FILE *master;
    *writable = true;
    LockResult opened = funcOpenLocked(g_PersonnelMasterFile, "rb+", FILE_LOCK_EXCLUSIVE, LOCK_SAY_WAITING, &master);
    if (opened == LOCK_NOT_OPENED) {
      /* Read, as the run reports the keys it loads before it finds that the
         file may not be written. */
      *writable = false;
      opened = funcOpenLocked(g_PersonnelMasterFile, "rb", FILE_LOCK_EXCLUSIVE, LOCK_SAY_WAITING, &master);
    }
    if (opened == LOCK_TAKEN) return master;
    if (opened != LOCK_NO_FILE) funcEndMasterOpenError();
    if (funcCreateMaster()) *absent = true;
  }
  funcEndMasterOpenError();
}

/* Reads the whole master into g_masterImage and loads the key of every whole
   record (a trailing piece is left out of the image). */
static int funcLoadMasterImage(int32_t **keys, int32_t **recNos) {
  switch (funcReadFileImage(fileno(pMaster), &g_masterImage)) {
    case FILE_IMAGE_READ: break;
    case FILE_IMAGE_NO_MEMORY: funcEndOutOfKeyMemory();
    case FILE_IMAGE_READ_ERROR: funcEndMasterLoadError();
  }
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
    funcReportText("\nInfo 100: personnel master file was created\n");
  } else {
    funcReportText("\nLoading masterfile key arrays . . .\t");
    count = funcLoadMasterImage(keys, recNos);
    funcReportNumber(funcNumberLine(" %d keys were loaded\n\n"), count);
  }
  if (!writable) funcEndMasterOpenError();
  funcIndexMasterKeys(*keys, count);
  return count;
}

const unsigned char *funcMasterRecordAt(int32_t recNo) {
  const size_t start = (size_t)recNo * MASTER_RECORD_SIZE;
  return start + MASTER_RECORD_SIZE <= g_masterImage.size ? g_masterImage.bytes + start : NULL;
}

int funcFetchPMRec2PMStruct(int32_t empNo, const int32_t *recNos, const unsigned char **record) {
  if (numKeys <= 0) return -1;
  const int position = funcSearchMFKeys(empNo);
  if (position < 0) return -1;
  *record = funcMasterRecordAt(recNos[position]);
  if (*record == NULL) funcEndMasterRecordReadError();
  return position;
}

unsigned char *funcMasterImageRecord(int32_t recNo) {
  const size_t end = ((size_t)recNo + 1) * MASTER_RECORD_SIZE;
  if (!funcGrowFileImage(&g_masterImage, end)) funcEndOutOfKeyMemory();
  if (end > g_masterImage.size) g_masterImage.size = end;
  return g_masterImage.bytes + end - MASTER_RECORD_SIZE;
}
