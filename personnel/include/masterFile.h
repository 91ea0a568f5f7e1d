/* SPDX-License-Identifier: MIT */
/* The master file as the maintenance run and the listing read it: the key
   arrays loaded from its records in file order, and record n read in place.
   Each failure prints its message with the file's name and ends the run
   with the message's number. */
#ifndef PERSONNEL_MASTER_FILE_H
#define PERSONNEL_MASTER_FILE_H

#include <stdint.h>
#include <stdio.h>

#include "common/fatalEnd.h"
#include "common/recordLayout.h"
#include "keyArrays.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "recordFile.h"

/* The master file cannot be opened: ends the run with status 103. */
[[noreturn]] static inline void funcEndMasterOpenError(void) {
  funcFatalEnd(103, "Error 103: Unable to open file %s ", g_PersonnelMasterFile);
}

/* Stores empNo as key index, with index as its record number. */
static inline void funcStoreMasterKey(int32_t **keys, int32_t **recNos, int index, int32_t empNo) {
  funcMakeRoomForKey(keys, index);
  funcMakeRoomForKey(recNos, index);
  (*keys)[index] = empNo;
  (*recNos)[index] = index;
}

/* A read error while the keys are loaded: ends the run with status 107. */
[[noreturn]] static inline void funcEndMasterLoadError(void) {
  funcFatalEnd(107,
               "\nError 107: There were errors encountered when reading file %s, the process is terminating "
               "abnormally\n",
               g_PersonnelMasterFile);
}

/* A master record that cannot be read whole: ends the run with status 115. */
[[noreturn]] static inline void funcEndMasterRecordReadError(void) {
  funcFatalEnd(115,
               "\nError 115: There were errors encountered when reading file %s, the process is terminating "
               "abnormally\n",
               g_PersonnelMasterFile);
}

/* Loads the employee number of every whole record from the current position
   of master to its end (a trailing piece is ignored) and returns the count. */
static inline int funcLoadPMKeys(int32_t **keys, int32_t **recNos, FILE *master) {
  unsigned char buffer[MASTER_RECORD_SIZE];
  int count = 0;
  while (fread(buffer, MASTER_RECORD_SIZE, 1, master) == 1) {
    funcStoreMasterKey(keys, recNos, count, funcLoadIntField(g_masterLayout, MF_EMP_NO, buffer));
    count++;
  }
  if (ferror(master)) funcEndMasterLoadError();
  return count;
}

/* Reads master record recNo into buffer. */
static inline void funcReadMasterRecord(FILE *master, int32_t recNo, unsigned char *buffer) {
  switch (funcReadRecordAt(master, recNo, MASTER_RECORD_SIZE, buffer)) {
    case RECORD_DONE: return;
    case RECORD_NOT_PLACED:
      funcFatalEnd(111,
                   "\nError 111: There were errors encountered when reading file %s, the process is terminating "
                   "abnormally . . .\n",
                   g_PersonnelMasterFile);
    case RECORD_INCOMPLETE: funcEndMasterRecordReadError();
  }
}

#endif
