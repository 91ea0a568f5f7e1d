/* The master records built for the transactions and written in step with
   the report: each record is built in place in the master in memory and
   claimed by the line that names it; before a block of the report goes
   out, the records it claims go to the file, neighbours in one write. When
   one cannot be written, the report ends before the first line that claims
   a lost record, then the error. */
#include "crewmerge.h"

#include <errno.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "common/fatalEnd.h"
#include "common/retryCalls.h"
#include "masterFile.h"

enum {
  /* unchanged records between two waiting ones written along with them:
     rewriting 64 KiB of the same bytes costs less than one more write */
  MERGE_GAP_RECORDS = (64 << 10) / MASTER_RECORD_SIZE
};

/* A change takes over the fields from lastName to provTaxCode. */
enum { FIRST_MERGED_FIELD = TF_LAST_NAME, LAST_MERGED_FIELD = TF_PROV_TAX_CODE };

/* The records claimed since the last write, each once, and the state of
   each record number: taken as they are claimed, so that the claim writer
   needs no memory. */
enum RecordState : char { RECORD_WRITTEN, RECORD_WAITING, RECORD_LOST };
static std::vector<int32_t> g_waitingRecords;
static std::vector<char> g_recordStates;

/* Records in the file: those beyond it are appended by the next write.
   Taken from numKeys at the first record kept, before any add. */
static int32_t g_recordsOnFile = -1;

/* Whether the run wrote a record, and whether the latest record the report
   called written was added: a sync or close that fails reports the loss as
   the error of that write. */
static bool g_masterWritten = false;
static bool g_lastClaimAdded = false;

/* Why the records a write lost did not reach the file. */
static int g_lostError = 0;

[[noreturn]] static void funcExitWriteError(bool adding) {
  funcFatalEnd(adding ? 112 : 113,
               "\nError %d: Unable to write record to file %s, process is terminating abnormally . . .\n",
               adding ? 112 : 113, g_PersonnelMasterFile);
}

/* Writes the records of [first, end) (record numbers) from the master in
   memory: 0 when all reached the file, otherwise the errno of the failure
   with *written the bytes that did. */
static int funcWriteRecordRun(int32_t first, int32_t end, size_t *written) {
  const size_t size = (size_t)(end - first) * MASTER_RECORD_SIZE;
  *written = funcPwriteAll(fileno(pMaster), funcMasterImageRecord(first), size, (off_t)first * MASTER_RECORD_SIZE);
  return *written == size ? 0 : errno;
}

/* The index of the first of the count claims whose record is lost. */
static int funcFirstLostClaim(const ReportClaim *claims, int count) {
  for (int i = 0; i < count; i++)
    if (g_recordStates[(size_t)claims[i].record] == RECORD_LOST) return i;
  return count;
}

/* The claim writer: the claimed records, the appended ones first (a full
   disk stops them before any record is changed in place), then the
   changed ones in file order, neighbours and records a few apart in one
   write. */
static int funcWriteMasterClaims(const ReportClaim *claims, int count) {
  std::vector<int32_t> &waiting = g_waitingRecords;
  if (waiting.empty()) return count;
  std::sort(waiting.begin(), waiting.end());
  const size_t firstAdded =
      (size_t)(std::lower_bound(waiting.begin(), waiting.end(), g_recordsOnFile) - waiting.begin());
  std::rotate(waiting.begin(), waiting.begin() + (long)firstAdded, waiting.end());
  g_masterWritten = true;
  for (size_t i = 0; i < waiting.size();) {
    size_t j = i + 1;
    while (j < waiting.size() && waiting[j] > waiting[j - 1] && waiting[j] - waiting[j - 1] <= MERGE_GAP_RECORDS) j++;
    size_t written;
    const int error = funcWriteRecordRun(waiting[i], waiting[j - 1] + 1, &written);
    if (error != 0) {
      const int32_t firstLost = waiting[i] + (int32_t)(written / MASTER_RECORD_SIZE);
      for (size_t k = i; k < waiting.size(); k++)
        if (waiting[k] >= firstLost || k >= j) g_recordStates[(size_t)waiting[k]] = RECORD_LOST;
      g_lostError = error;
      return funcFirstLostClaim(claims, count);
    }
    i = j;
  }
  for (int32_t recNo : waiting) {
    g_recordStates[(size_t)recNo] = RECORD_WRITTEN;
    if (recNo >= g_recordsOnFile) g_recordsOnFile = recNo + 1;
  }
  waiting.clear();
  return count;
}

[[noreturn]] static void funcEndAtLostRecord(int32_t recNo) {
  if (g_lostError == ESPIPE)
    funcFatalEnd(114, "\nError 114: Unable to seek record in file %s, process is terminating abnormally . . .\n",
                 g_PersonnelMasterFile);
  funcExitWriteError(recNo >= g_recordsOnFile);
}

static const ClaimWriter g_masterWriter = {funcWriteMasterClaims, funcEndAtLostRecord};

void funcStartMasterWrites(void) {
  g_waitingRecords.clear();
  g_recordStates.clear();
  g_recordsOnFile = -1;
  g_masterWritten = false;
  funcSetClaimWriter(&g_masterWriter);
}

/* Record recNo of the master in memory, to be changed for the line about
   to be reported: the block makes room for that line first, so that the
   record waits for the block that holds it. */
static unsigned char *funcRecordToKeep(int32_t recNo) {
  funcReportRoom(MERGE_LINE_ROOM);
  if (g_recordsOnFile < 0) g_recordsOnFile = numKeys;
  return funcMasterImageRecord(recNo);
}

/* Record recNo now holds what the next line calls written: it waits for the
   block. */
static void funcKeepMasterRecord(int32_t recNo, bool adding) {
  if (g_recordStates.size() <= (size_t)recNo)
    g_recordStates.resize((size_t)recNo + 1 + g_recordStates.size() / 2, RECORD_WRITTEN);
  if (g_recordStates[(size_t)recNo] != RECORD_WAITING) {
    g_recordStates[(size_t)recNo] = RECORD_WAITING;
    g_waitingRecords.push_back(recNo);
  }
  funcClaimRecord(recNo);
  g_lastClaimAdded = adding;
}

static void funcStampLastUpdated(unsigned char *record) {
  funcStoreTimeField(g_masterLayout, MF_LAST_UPDATED, record, (int64_t)time(NULL));
}

/* Whether field of a transaction's bytes holds a value that a change takes
   over: a text or character not starting with NUL, a tax code not 0, a wage
   not 0.0 (a NaN counts as a value). */
static inline bool funcCarriesValue(const FieldLayout *field, const unsigned char *transaction) {
  const unsigned char *bytes = transaction + field->offset;
  switch (field->kind) {
    case FIELD_INT32: return funcLoadInt32(bytes) != 0;
    case FIELD_FLOAT32: return funcLoadFloat32(bytes) != 0.0f;
    default: return bytes[0] != '\0';
  }
}

/* The master record merged with the change transaction: each field that
   carries a value is copied over the master's, at the offset both records
   share. */
static void funcMergeChange(unsigned char *record, const unsigned char *transaction) {
#pragma GCC unroll 32
  for (int i = FIRST_MERGED_FIELD; i <= LAST_MERGED_FIELD; i++) {
    const FieldLayout *field = &g_editedTransLayout[i];
    if (funcCarriesValue(field, transaction))
      memcpy(record + g_masterLayout[i].offset, transaction + field->offset, (size_t)field->width);
  }
}

void funcCloseMasterFile(void) {
  funcWriteClaimedRecords();
  if (g_masterWritten && fdatasync(fileno(pMaster)) != 0) funcExitWriteError(g_lastClaimAdded);
  if (fclose(pMaster) != 0) funcExitWriteError(g_lastClaimAdded);
}

int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *transaction) {
  unsigned char *record = funcRecordToKeep(recNo);
  switch (code) {
    case 'a':
      /* The transaction's fields sit at the same offsets; the totals stay zero. */
      memcpy(record, transaction, TRANSACTION_BYTES);
      memset(record + TRANSACTION_BYTES, 0, MASTER_RECORD_SIZE - TRANSACTION_BYTES);
      record[g_masterLayout[MF_STATUS].offset] = 'a';
      funcStampLastUpdated(record);
      funcKeepMasterRecord(recNo, true);
      funcReportNumber(funcNumberLine("The record was added for employee number:  %d\n"),
                       funcLoadIntField(g_masterLayout, MF_EMP_NO, record));
      break;
    case 'c':
      funcMergeChange(record, transaction);
      funcStampLastUpdated(record);
      funcKeepMasterRecord(recNo, false);
      funcReportNumber(funcNumberLine("The record was updated for employee number:  %d\n"),
                       funcLoadIntField(g_masterLayout, MF_EMP_NO, record));
      break;
    case 'd':
      record[g_masterLayout[MF_STATUS].offset] = 'i';
      funcStampLastUpdated(record);
      funcKeepMasterRecord(recNo, false);
      funcReportNumber(funcNumberLine("The record record status was changed for employee number:  %d\n"),
                       funcLoadIntField(g_masterLayout, MF_EMP_NO, record));
      break;
  }
  return 0;
}
