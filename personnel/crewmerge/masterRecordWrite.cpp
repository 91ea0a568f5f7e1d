/* The master records built for the transactions and written in step with
   the report: each record is built in place in the master in memory and
   claimed by the line that names it; before a block of the report goes
   out, the records it claims go to the file, neighbours in one write. When
   one cannot be written, the report ends before the first line that claims
   a lost record, then the error.
   A record rewritten in place keeps its status on file until the rest of
   it is on the disk: the status decides how a rerun treats the record, and
   a write stopped at any byte (a kill, a power cut) would otherwise leave a
   record marked inactive over old fields, which a rerun leaves so. The
   records go out with the status they have on file, then once more those
   whose status changes, with their new status; a sync comes between when
   fields other than the status and the time stamp were written since the
   last one. A delete changes nothing else, and the deletes come after the
   adds and changes in key order: a run syncs once more, at its first
   delete. */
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

/* The status each waiting record has on file, and the statuses held back
   from the file while the rest of their records is written. */
static std::vector<unsigned char> g_statusOnFile;
struct HeldStatus {
  int32_t recNo;
  unsigned char status;
};
static std::vector<HeldStatus> g_heldStatuses;
static std::vector<int32_t> g_heldRecords;

/* Whether an add or a change was made since the last sync: a status may
   reach the disk only after the fields it judges. */
static bool g_fieldsSinceSync = false;

/* Records in the file: those beyond it are appended by the next write.
   Taken from numKeys at the first record kept, before any add. */
static int32_t g_recordsOnFile = -1;

/* Whether the run wrote a record, and whether the latest record the report
   called written was added: a sync or close that fails reports the loss as
   the error of that write. */
static bool g_masterWritten = false;
static bool g_lastClaimAdded = false;

/* Why the records a write lost did not reach the file; an input that
   changed under the run loses them all. */
static int g_lostError = 0;
static bool g_inputsChanged = false;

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

/* Writes the records of waiting (sorted, the appended ones first) from the
   master in memory: neighbours and records a few apart in one write.
   Returns false when one could not be written: it and those after it are
   lost. */
static bool funcWriteRecordRuns(const std::vector<int32_t> &waiting) {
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
      return false;
    }
    i = j;
  }
  return true;
}

/* Holds back the status of each waiting record on file whose status
   changes: the record in memory gets its status on file again. */
static void funcHoldBackStatuses(const std::vector<int32_t> &waiting) {
  g_heldStatuses.clear();
  const size_t statusAt = (size_t)g_masterLayout[MF_STATUS].offset;
  for (int32_t recNo : waiting) {
    if (recNo >= g_recordsOnFile) continue;
    unsigned char *record = funcMasterImageRecord(recNo);
    if (record[statusAt] == g_statusOnFile[(size_t)recNo]) continue;
    g_heldStatuses.push_back(HeldStatus{recNo, record[statusAt]});
    record[statusAt] = g_statusOnFile[(size_t)recNo];
  }
}

/* Puts the statuses held back into the records in memory again and writes
   those records once more, once the fields written before them are on the
   disk: their bytes on file differ only in the status, so a write stopped
   anywhere leaves each record with its old status or its new one. Returns
   false when they could not be written. */
static bool funcWriteHeldStatuses(void) {
  if (g_heldStatuses.empty()) return true;
  const size_t statusAt = (size_t)g_masterLayout[MF_STATUS].offset;
  g_heldRecords.clear();
  for (const HeldStatus &h : g_heldStatuses) {
    funcMasterImageRecord(h.recNo)[statusAt] = h.status;
    g_heldRecords.push_back(h.recNo);
  }
  if (g_fieldsSinceSync && fdatasync(fileno(pMaster)) != 0) {
    for (int32_t recNo : g_heldRecords) g_recordStates[(size_t)recNo] = RECORD_LOST;
    g_lostError = errno;
    return false;
  }
  g_fieldsSinceSync = false;
  return funcWriteRecordRuns(g_heldRecords);
}

/* The claim writer: the claimed records, the appended ones first (a full
   disk stops them before any record is changed in place), then the changed
   ones in file order, then the statuses that change; none when an input
   changed under the run. */
static int funcWriteMasterClaims(const ReportClaim *claims, int count) {
  std::vector<int32_t> &waiting = g_waitingRecords;
  if (waiting.empty()) return count;
  if (funcInputsChanged()) {
    g_inputsChanged = true;
    return 0;
  }
  std::sort(waiting.begin(), waiting.end());
  const size_t firstAdded =
      (size_t)(std::lower_bound(waiting.begin(), waiting.end(), g_recordsOnFile) - waiting.begin());
  std::rotate(waiting.begin(), waiting.begin() + (long)firstAdded, waiting.end());
  g_masterWritten = true;
  funcHoldBackStatuses(waiting);
  if (!funcWriteRecordRuns(waiting) || !funcWriteHeldStatuses()) return funcFirstLostClaim(claims, count);
  for (int32_t recNo : waiting) {
    g_recordStates[(size_t)recNo] = RECORD_WRITTEN;
    if (recNo >= g_recordsOnFile) g_recordsOnFile = recNo + 1;
  }
  waiting.clear();
  return count;
}

[[noreturn]] static void funcEndAtLostRecord(int32_t recNo) {
  if (g_inputsChanged) funcEndInputsChanged();
  if (g_lostError == ESPIPE)
    funcFatalEnd(114, "\nError 114: Unable to seek record in file %s, process is terminating abnormally . . .\n",
                 g_PersonnelMasterFile);
  funcExitWriteError(recNo >= g_recordsOnFile);
}

void funcDropWaitingRecords(void) {
  g_waitingRecords.clear();
  funcCutAtFirstClaim();
}

static const ClaimWriter g_masterWriter = {funcWriteMasterClaims, funcEndAtLostRecord};

void funcStartMasterWrites(void) {
  g_waitingRecords.clear();
  g_recordStates.clear();
  g_statusOnFile.clear();
  g_fieldsSinceSync = false;
  g_inputsChanged = false;
  g_recordsOnFile = -1;
  g_masterWritten = false;
  funcSetClaimWriter(&g_masterWriter);
}

/* Room for record recNo in the states and statuses on file. */
static void funcMakeRoomForClaim(int32_t recNo) {
  if (g_recordStates.size() > (size_t)recNo) return;
  const size_t size = (size_t)recNo + 1 + g_recordStates.size() / 2;
  g_recordStates.resize(size, RECORD_WRITTEN);
  g_statusOnFile.resize(size, 0);
}

/* Record recNo of the master in memory, to be changed for the line about
   to be reported: the block makes room for that line first, so that the
   record waits for the block that holds it. A record that does not wait
   yet is as it is on file: its status is noted. */
static unsigned char *funcRecordToKeep(int32_t recNo) {
  funcReportRoom(MERGE_LINE_ROOM);
  if (g_recordsOnFile < 0) g_recordsOnFile = numKeys;
  unsigned char *record = funcMasterImageRecord(recNo);
  funcMakeRoomForClaim(recNo);
  if (g_recordStates[(size_t)recNo] != RECORD_WAITING)
    g_statusOnFile[(size_t)recNo] = record[g_masterLayout[MF_STATUS].offset];
  return record;
}

/* Record recNo, which funcRecordToKeep gave room, now holds what the next
   line calls written: it waits for the block. */
static void funcKeepMasterRecord(int32_t recNo, bool adding) {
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
      g_fieldsSinceSync = true;
      funcReportNumber(funcNumberLine("The record was added for employee number:  %d\n"),
                       funcLoadIntField(g_masterLayout, MF_EMP_NO, record));
      break;
    case 'c':
      funcMergeChange(record, transaction);
      funcStampLastUpdated(record);
      funcKeepMasterRecord(recNo, false);
      g_fieldsSinceSync = true;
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
