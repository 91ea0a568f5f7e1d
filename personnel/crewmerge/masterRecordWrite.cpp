#include <string.h>
#include <time.h>

#include "crewmerge.h"
#include "masterFile.h"

enum {
  FIRST_MERGED_FIELD = 2, /* lastName */
  LAST_MERGED_FIELD = 17, /* provTaxCode */
  LAST_UPDATED_FIELD = 25,
};

void funcCopyMasterBuf2MasterStruct(const unsigned char *buffer) {
  funcUnpackRecord(g_masterLayout, 26, buffer, &g_pmStructRec);
}

static void funcStampLastUpdated(unsigned char *record) {
  funcStoreLittleEndian(record + g_masterLayout[LAST_UPDATED_FIELD].offset, (uint64_t)(int64_t)time(NULL), 8);
}

/* Whether a packed transaction field holds a value that a change takes over:
   a text or character not starting with NUL, a tax code not 0, a wage not
   0.0 (a NaN counts as a value). */
static bool funcCarriesValue(const FieldLayout *field, const unsigned char *transRecord) {
  const unsigned char *value = transRecord + field->offset;
  switch (field->kind) {
    case FIELD_INT32: return funcLoadInt32(value) != 0;
    case FIELD_FLOAT32: {
      const uint32_t bits = (uint32_t)funcLoadLittleEndian(value, 4);
      float wage;
      memcpy(&wage, &bits, sizeof wage);
      return wage != 0.0f;
    }
    default: return value[0] != '\0';
  }
}

/* The master record merged with the change in vptStructRec. */
static void funcMergeChange(unsigned char *record) {
  unsigned char transRecord[EDITED_TRANS_RECORD_SIZE];
  memset(transRecord, 0, sizeof transRecord);
  funcPackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, &vptStructRec, transRecord);
  for (int i = FIRST_MERGED_FIELD; i <= LAST_MERGED_FIELD; i++) {
    const FieldLayout *field = &g_editedTransLayout[i];
    if (funcCarriesValue(field, transRecord))
      memcpy(record + g_masterLayout[i].offset, transRecord + field->offset, (size_t)field->width);
  }
}

/* Whether the latest write appended a record; a close that fails reports
   the loss as the error of that write. */
static bool g_lastWriteAdded = false;

[[noreturn]] static void funcExitWriteError(bool adding) {
  if (adding)
    funcExitMasterError("\nError 112: Unable to write record to file %s, process is terminating abnormally . . .\n", 112);
  funcExitMasterError("\nError 113: Unable to write record to file %s, process is terminating abnormally . . .\n", 113);
}

/* Writes record over recNo, or appends it when adding: Error 112 when an
   added record, Error 113 when a rewritten one does not reach the file. */
static void funcWriteMasterRecord(int32_t recNo, const unsigned char *record, bool adding) {
  g_lastWriteAdded = adding;
  switch (funcWriteRecordAt(pMaster, recNo, MASTER_RECORD_SIZE, record)) {
    case RECORD_DONE: return;
    case RECORD_NOT_PLACED:
      funcExitMasterError("\nError 114: Unable to seek record in file %s, process is terminating abnormally . . .\n", 114);
    case RECORD_INCOMPLETE: funcExitWriteError(adding);
  }
}

void funcCloseMasterFile(void) {
  if (fclose(pMaster) != 0) funcExitWriteError(g_lastWriteAdded);
}

int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *rawRecord) {
  unsigned char record[MASTER_RECORD_SIZE];
  memset(record, 0, sizeof record);
  switch (code) {
    case 'a':
      /* The transaction's fields sit at the same offsets; the totals stay zero. */
      funcPackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, &vptStructRec, record);
      record[0] = 'a';
      funcStampLastUpdated(record);
      funcWriteMasterRecord(numKeys, record, true);
      printf("The record was added for employee number:  %d\n", vptStructRec.empNo);
      break;
    case 'c':
      memcpy(record, rawRecord, sizeof record);
      funcMergeChange(record);
      funcStampLastUpdated(record);
      funcWriteMasterRecord(recNo, record, false);
      printf("The record was updated for employee number:  %d\n", funcLoadInt32(record + 1));
      break;
    case 'd':
      memcpy(record, rawRecord, sizeof record);
      record[0] = 'i';
      funcStampLastUpdated(record);
      funcWriteMasterRecord(recNo, record, false);
      printf("The record record status was changed for employee number:  %d\n", funcLoadInt32(record + 1));
      break;
  }
  return 0;
}
