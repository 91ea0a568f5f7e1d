/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include <string.h>
#include <time.h>
#include <unistd.h>

#include "masterFile.h"

/* A change takes over the fields from lastName to provTaxCode. */
enum { FIRST_MERGED_FIELD = TF_LAST_NAME, LAST_MERGED_FIELD = TF_PROV_TAX_CODE };

void funcCopyMasterBuf2MasterStruct(const unsigned char *buffer) {
  funcUnpackRecord(g_masterLayout, MF_COUNT, buffer, &g_pmStructRec);
}

static void funcStampLastUpdated(unsigned char *record) {
  funcStoreTimeField(g_masterLayout, MF_LAST_UPDATED, record, (int64_t)time(NULL));
}

/* Whether field of the transaction in vptStructRec holds a value that a
   change takes over: a text or character not starting with NUL, a tax code
   not 0, a wage not 0.0 (a NaN counts as a value). */
static bool funcCarriesValue(int field) {
  const FieldLayout *f = &g_editedTransLayout[field];
  const unsigned char *member = (const unsigned char *)&vptStructRec + f->memberOffset;
  switch (f->kind) {
    case FIELD_INT32: {
      int32_t value;
      memcpy(&value, member, sizeof value);
      return value != 0;
    }
    case FIELD_FLOAT32: {
      float value;
      memcpy(&value, member, sizeof value);
      return value != 0.0f;
    }
    default: return member[0] != '\0';
  }
}

/* The master record merged with the change in vptStructRec: each field that
   carries a value is packed over the master's, at the offset both records
   share. */
static void funcMergeChange(unsigned char *record) {
  for (int i = FIRST_MERGED_FIELD; i <= LAST_MERGED_FIELD; i++)
    if (funcCarriesValue(i)) funcPackRecord(&g_editedTransLayout[i], 1, &vptStructRec, record);
}

/* Whether the run wrote a record, and whether the latest write appended
   one: a sync or close that fails reports the loss as the error of that
   write. */
static bool g_masterWritten = false;
static bool g_lastWriteAdded = false;

[[noreturn]] static void funcExitWriteError(bool adding) {
  funcFatalEnd(adding ? 112 : 113,
               "\nError %d: Unable to write record to file %s, process is terminating abnormally . . .\n",
               adding ? 112 : 113, g_PersonnelMasterFile);
}

/* Writes record over recNo, or appends it when adding, and keeps the master
   in memory equal to the file: Error 112 when an added record, Error 113
   when a rewritten one does not reach the file. */
static void funcWriteMasterRecord(int32_t recNo, const unsigned char *record, bool adding) {
  g_masterWritten = true;
  g_lastWriteAdded = adding;
  switch (funcWriteRecordAt(pMaster, recNo, MASTER_RECORD_SIZE, record)) {
    case RECORD_DONE: funcStoreImageRecord(recNo, record); return;
    case RECORD_NOT_PLACED:
      funcFatalEnd(114, "\nError 114: Unable to seek record in file %s, process is terminating abnormally . . .\n",
                   g_PersonnelMasterFile);
    case RECORD_INCOMPLETE: funcExitWriteError(adding);
  }
}

void funcCloseMasterFile(void) {
  if (g_masterWritten && fdatasync(fileno(pMaster)) != 0) funcExitWriteError(g_lastWriteAdded);
  if (fclose(pMaster) != 0) funcExitWriteError(g_lastWriteAdded);
}

int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *rawRecord) {
  unsigned char record[MASTER_RECORD_SIZE];
  memset(record, 0, sizeof record);
  switch (code) {
    case 'a':
      /* The transaction's fields sit at the same offsets; the totals stay zero. */
      funcPackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, &vptStructRec, record);
      record[g_masterLayout[MF_STATUS].offset] = 'a';
      funcStampLastUpdated(record);
      funcWriteMasterRecord(numKeys, record, true);
      printf("The record was added for employee number:  %d\n", vptStructRec.empNo);
      break;
    case 'c':
      memcpy(record, rawRecord, sizeof record);
      funcMergeChange(record);
      funcStampLastUpdated(record);
      funcWriteMasterRecord(recNo, record, false);
      printf("The record was updated for employee number:  %d\n", funcLoadIntField(g_masterLayout, MF_EMP_NO, record));
      break;
    case 'd':
      memcpy(record, rawRecord, sizeof record);
      record[g_masterLayout[MF_STATUS].offset] = 'i';
      funcStampLastUpdated(record);
      funcWriteMasterRecord(recNo, record, false);
      printf("The record record status was changed for employee number:  %d\n",
             funcLoadIntField(g_masterLayout, MF_EMP_NO, record));
      break;
  }
  return 0;
}
