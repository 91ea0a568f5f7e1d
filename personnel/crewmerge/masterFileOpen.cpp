/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include <errno.h>
#include <fcntl.h>

#include "common/fileLock.h"
#include "common/fileMessages.h"
#include "masterFile.h"

/* Creates the master where the name is a symbolic link to no file, without
   truncating a file that has appeared there meanwhile. */
static FILE *funcCreateThroughLink(void) {
  FILE *master = fopen(g_PersonnelMasterFile, "ab+");
  if (master == NULL) funcFatalEnd(118, "\nError 118: " UNKNOWN_FILE_FORMAT "\n", g_PersonnelMasterFile);
  /* Records are written in place, which an append mode would not allow. */
  const int fd = fileno(master);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_APPEND);
  return master;
}

FILE *funcOpenMasterForRun(bool *absent, bool *writable) {
  *absent = false;
  *writable = true;
  FILE *master = fopen(g_PersonnelMasterFile, "wb+x");
  if (master != NULL) {
    *absent = true;
  } else if (errno != EEXIST) {
    funcFatalEnd(118, "\nError 118: " UNKNOWN_FILE_FORMAT "\n", g_PersonnelMasterFile);
  } else if ((master = fopen(g_PersonnelMasterFile, "rb+")) == NULL) {
    if (errno == ENOENT) {
      *absent = true;
      master = funcCreateThroughLink();
    } else {
      /* Read, as the run reports the keys it loads before it finds that the
         file may not be written. */
      *writable = false;
      master = fopen(g_PersonnelMasterFile, "rb");
      if (master == NULL) funcEndMasterOpenError();
    }
  }
  if (funcLockOpenFile(fileno(master), FILE_LOCK_EXCLUSIVE, g_PersonnelMasterFile, LOCK_SAY_WAITING) != LOCK_TAKEN)
    funcEndMasterOpenError();
  return master;
}
