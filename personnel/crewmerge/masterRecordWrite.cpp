/* SPDX-License-Identifier: MIT */
/* The master records built for the transactions and written in step with
   the report: each record is built in place in the master in memory and
   waits; just before a block of the report goes out, the records it calls
   written go to the file, neighbours in one write. When one cannot be
   written, the report ends where it would have ended had each record been
   written at its line: before the first line that calls a lost record
   written, then the error.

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

#include "masterFile.h"

enum {
  /* unchanged records between two waiting ones written along with them:
     rewriting 64 KiB of the same bytes costs less than one more write */
  MERGE_GAP_RECORDS = (64 << 10) / MASTER_RECORD_SIZE
};

/* A change takes over the fields from lastName to provTaxCode. */
enum { FIRST_MERGED_FIELD = TF_LAST_NAME, LAST_MERGED_FIELD = TF_PROV_TAX_CODE };

StructMergeReport g_mergeReport;

/* The records waiting for the block, by record number, and for each record
   the place in the block of the first line that calls it written (-1 when
   it is not waiting) and the status it has on file. */
static std::vector<int32_t> g_waitingRecords;
static std::vector<int32_t> g_claimAt;
static std::vector<unsigned char> g_statusOnFile;

/* Records in the file: those beyond it are appended by the next write.
   Taken from numKeys at the first record kept, before any add. */
static int32_t g_recordsOnFile = -1;

/* Whether the run wrote a record, and whether the latest record the report
   called written was added: a sync or close that fails reports the loss as
   the error of that write. */
static bool g_masterWritten = false;
static bool g_lastClaimAdded = false;

/* Whether an add or a change was made since the last sync: a status may
   reach the disk only after the fields it judges. */
static bool g_fieldsSinceSync = false;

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
  const unsigned char *bytes = funcMasterImageRecord(first);
  const off_t start = (off_t)first * MASTER_RECORD_SIZE;
  *written = 0;
  while (*written < size) {
    const ssize_t n = pwrite(fileno(pMaster), bytes + *written, size - *written, start + (off_t)*written);
    if (n > 0) {
      *written += (size_t)n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 ? errno : ENOSPC;
    }
  }
  return 0;
}

/* Cuts the report before the first line calling one of the records lost
   written, which wait no more; returns whether that record was added. */
static bool funcCutAtLostRecords(const std::vector<int32_t> &lost) {
  int32_t cut = (int32_t)g_mergeReport.used;
  bool adding = false;
  for (int32_t recNo : lost)
    if (g_claimAt[(size_t)recNo] >= 0 && g_claimAt[(size_t)recNo] < cut) {
      cut = g_claimAt[(size_t)recNo];
      adding = recNo >= g_recordsOnFile;
    }
  g_mergeReport.used = (size_t)cut;
  g_waitingRecords.clear();
  return adding;
}

void funcDropWaitingRecords(void) { funcCutAtLostRecords(std::vector<int32_t>(g_waitingRecords)); }

/* A write failed with error and the records lost did not reach the file:
   the report is cut before the first line calling one of them written, and
   the run ends with that record's error. */
[[noreturn]] static void funcEndAtLostRecord(const std::vector<int32_t> &lost, int error) {
  const bool adding = funcCutAtLostRecords(lost);
  if (error == ESPIPE)
    funcFatalEnd(114, "\nError 114: Unable to seek record in file %s, process is terminating abnormally . . .\n",
                 g_PersonnelMasterFile);
  funcExitWriteError(adding);
}

/* Writes the waiting records of waiting (sorted, the appended ones first)
   from the master in memory: neighbours and records a few apart in one
   write. */
static void funcWriteRecordRuns(const std::vector<int32_t> &waiting) {
  for (size_t i = 0; i < waiting.size();) {
    size_t j = i + 1;
    while (j < waiting.size() && waiting[j] > waiting[j - 1] && waiting[j] - waiting[j - 1] <= MERGE_GAP_RECORDS) j++;
    size_t written;
    const int error = funcWriteRecordRun(waiting[i], waiting[j - 1] + 1, &written);
    if (error != 0) {
      const int32_t firstLost = waiting[i] + (int32_t)(written / MASTER_RECORD_SIZE);
      std::vector<int32_t> lost;
      for (size_t k = i; k < waiting.size(); k++)
        if (waiting[k] >= firstLost || k >= j) lost.push_back(waiting[k]);
      funcEndAtLostRecord(lost, error);
    }
    i = j;
  }
}

/* A waiting record on file whose status changes, and its new status. */
struct HeldStatus {
  int32_t recNo;
  unsigned char status;
};

/* The record numbers of held, in file order. */
static std::vector<int32_t> funcHeldRecords(const std::vector<HeldStatus> &held) {
  std::vector<int32_t> records;
  for (const HeldStatus &h : held) records.push_back(h.recNo);
  return records;
}

/* Holds back the status of each waiting record on file whose status
   changes: the record in memory gets its status on file again. */
static std::vector<HeldStatus> funcHoldBackStatuses(const std::vector<int32_t> &waiting) {
  std::vector<HeldStatus> held;
  const size_t statusAt = (size_t)g_masterLayout[MF_STATUS].offset;
  for (int32_t recNo : waiting) {
    if (recNo >= g_recordsOnFile) continue;
    unsigned char *record = funcMasterImageRecord(recNo);
    if (record[statusAt] == g_statusOnFile[(size_t)recNo]) continue;
    held.push_back(HeldStatus{recNo, record[statusAt]});
    record[statusAt] = g_statusOnFile[(size_t)recNo];
  }
  return held;
}

/* Puts the statuses held back into the records in memory again and writes
   those records once more, once the fields written before them are on the
   disk: their bytes on file differ only in the status, so a write stopped
   anywhere leaves each record with its old status or its new one. */
static void funcWriteHeldStatuses(const std::vector<HeldStatus> &held) {
  if (held.empty()) return;
  const size_t statusAt = (size_t)g_masterLayout[MF_STATUS].offset;
  for (const HeldStatus &h : held) funcMasterImageRecord(h.recNo)[statusAt] = h.status;
  const std::vector<int32_t> records = funcHeldRecords(held);
  if (g_fieldsSinceSync && fdatasync(fileno(pMaster)) != 0) funcEndAtLostRecord(records, errno);
  g_fieldsSinceSync = false;
  funcWriteRecordRuns(records);
}

/* Writes the waiting records: the appended ones first (a full disk stops
   them before any record is changed in place), then the changed ones in
   file order, then the statuses that change. */
static void funcWriteWaitingRecords(void) {
  if (g_waitingRecords.empty()) return;
  funcEndIfInputsChanged();
  std::vector<int32_t> &waiting = g_waitingRecords;
  std::sort(waiting.begin(), waiting.end());
  const size_t firstAdded =
      (size_t)(std::lower_bound(waiting.begin(), waiting.end(), g_recordsOnFile) - waiting.begin());
  std::rotate(waiting.begin(), waiting.begin() + (long)firstAdded, waiting.end());
  g_masterWritten = true;
  const std::vector<HeldStatus> held = funcHoldBackStatuses(waiting);
  funcWriteRecordRuns(waiting);
  funcWriteHeldStatuses(held);
  for (int32_t recNo : waiting) {
    g_claimAt[(size_t)recNo] = -1;
    if (recNo >= g_recordsOnFile) g_recordsOnFile = recNo + 1;
  }
  waiting.clear();
}

void funcFlushMergeReport(void) {
  funcWriteWaitingRecords();
  if (g_mergeReport.used > 0) fwrite_unlocked(g_mergeReport.block, 1, g_mergeReport.used, stdout);
  g_mergeReport.used = 0;
}

void funcStartMergeReport(void) {
  g_mergeReport.used = 0;
  g_waitingRecords.clear();
  g_claimAt.clear();
  g_statusOnFile.clear();
  g_fieldsSinceSync = false;
  g_recordsOnFile = -1;
  g_masterWritten = false;
  /* The block is the report's buffer: stdout itself keeps nothing back. */
  setvbuf(stdout, NULL, _IONBF, 0);
  g_mergeReport.byLine = isatty(STDOUT_FILENO);
  g_beforeFatalEnd = funcFlushMergeReport;
}

/* Room for record recNo in the claims and statuses on file. */
static void funcMakeRoomForClaim(int32_t recNo) {
  if (g_claimAt.size() > (size_t)recNo) return;
  const size_t size = (size_t)recNo + 1 + g_claimAt.size() / 2;
  g_claimAt.resize(size, -1);
  g_statusOnFile.resize(size, 0);
}

/* Record recNo of the master in memory, to be changed for the line about
   to be reported: the block makes room for that line first, so that the
   record waits for the block that holds it. A record that does not wait
   yet is as it is on file: its status is noted. */
static unsigned char *funcRecordToKeep(int32_t recNo) {
  funcReportRoom();
  if (g_recordsOnFile < 0) g_recordsOnFile = numKeys;
  unsigned char *record = funcMasterImageRecord(recNo);
  funcMakeRoomForClaim(recNo);
  if (g_claimAt[(size_t)recNo] < 0) g_statusOnFile[(size_t)recNo] = record[g_masterLayout[MF_STATUS].offset];
  return record;
}

/* Record recNo now holds what the next line calls written: it waits for the
   block. */
static void funcKeepMasterRecord(int32_t recNo, bool adding) {
  funcMakeRoomForClaim(recNo);
  if (g_claimAt[(size_t)recNo] < 0) {
    g_claimAt[(size_t)recNo] = (int32_t)g_mergeReport.used;
    g_waitingRecords.push_back(recNo);
  }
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
  funcWriteWaitingRecords();
  if (g_masterWritten && fdatasync(fileno(pMaster)) != 0) funcExitWriteError(g_lastClaimAdded);
  if (fclose(pMaster) != 0) funcExitWriteError(g_lastClaimAdded);
  funcFlushMergeReport();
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
