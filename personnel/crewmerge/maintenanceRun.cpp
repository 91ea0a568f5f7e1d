/* SPDX-License-Identifier: MIT */
/* The maintenance run. The key file and the edited file are mapped (read
   where they cannot be) under shared locks; every key of a mapped key file
   is checked against its transaction before the first one is applied, and
   the run then reads a transaction only where its fields are taken over.
   The records built from mapped bytes reach the master only after the run
   has found both files to be the files it mapped. */
#include "crewmerge.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "common/fileLock.h"
#include "common/fileMessages.h"
#include "common/recordLayout.h"
#include "common/retryCalls.h"
#include "keyArrays.h"
#include "masterFile.h"
#include "personnelDefs.h"
#include "personnelRecords.h"

/* The master key arrays; they live until the process ends. */
static int32_t *g_arrMasterKeys;
static int32_t *g_arrMasterRecNos;

/* The edited transactions, and the key file when it can be mapped. */
static StructFileImage g_editedImage;
static StructFileImage g_keyImage;

/* The key file read in blocks where it cannot be mapped (a pipe). */
struct KeyStream {
  int fd;
  unsigned char block[1 << 16];
  size_t held, at; /* bytes in block, and the next key's place */
};
static KeyStream g_keyStream;

/* Whether every key was found to name a transaction of its own code and
   employee number, and to be an add, a change or a delete, before the run:
   the key then speaks for them. */
static bool g_keysChecked;

struct RunTotals {
  int processed, added, changed, deleted;
};

/* Edited record recNo in the image, or NULL when the image holds no such
   whole record. */
static const unsigned char *funcEditedRecord(const StructFileImage *editedFile, int32_t recNo) {
  if (recNo < 0 || ((size_t)recNo + 1) * EDITED_TRANS_RECORD_SIZE > editedFile->size) return NULL;
  return editedFile->bytes + (size_t)recNo * EDITED_TRANS_RECORD_SIZE;
}

char funcFetchTransRec(const StructFileImage *editedFile, int32_t recNo, unsigned char *transaction) {
  const unsigned char *record = funcEditedRecord(editedFile, recNo);
  if (record == NULL) return '0';
  memcpy(transaction, record, TRANSACTION_BYTES);
  /* Bytes of a file cut under its mapping are not a record. */
  return funcFileImageCut(editedFile) ? '0' : '1';
}

[[noreturn]] static void funcEndNoTransaction(void) {
  funcFatalEnd(110,
               "\nError 110: Invalid transaction or key file, unable to fetch transaction record number %d for "
               "employee %d, process is terminating abnormally . . .\n",
               ptkStructRec.recNo, ptkStructRec.empNo);
}

[[noreturn]] static void funcEndKeyMismatch(int32_t keyEmpNo, int32_t transEmpNo) {
  funcFatalEnd(109,
               "\nError 109: The key file employee number field %d, does not match the edit transaction file "
               "employee number field %d\n"
               "The transaction key file %s or the edited transaction file %s is invalid. The process is "
               "terminating abnormally . . .\n",
               keyEmpNo, transEmpNo, g_SortedTransKeyFile, g_EditedTransFile);
}

/* Keys ahead of the one in hand whose transactions are asked for: in key
   order they lie all over the edited file, and waiting for each in turn
   was most of the run. */
constexpr size_t PREFETCH_KEYS_AHEAD = 16;

/* Asks for the first bytes bytes of the transaction that keyBytes names,
   where the image holds it. Inlined where it is called: as a function of
   its own the compiler finds it does nothing and drops the call. */
__attribute__((always_inline)) static inline void funcPrefetchTransaction(const unsigned char *keyBytes, size_t bytes) {
  const unsigned char *record =
      funcEditedRecord(&g_editedImage, funcLoadIntField(g_transKeyLayout, KF_REC_NO, keyBytes));
  if (record == NULL) return;
  for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(record + at);
  __builtin_prefetch(record + bytes - 1);
}

/* The code and employee number of a key and of its transaction. */
static char funcKeyCode(const unsigned char *keyBytes) {
  return (char)keyBytes[g_transKeyLayout[KF_TRANS_CODE].offset];
}
static char funcTransCode(const unsigned char *record) {
  return (char)funcFieldBytes(g_editedTransLayout, TF_TRANS_CODE, record)[0];
}
static int32_t funcTransEmpNo(const unsigned char *record) {
  return funcLoadIntField(g_editedTransLayout, TF_EMP_NO, record);
}

[[noreturn]] static void funcEndKeyReadError(void) {
  funcFatalEnd(101,
               "\nError 101: There were errors encountered when reading file %s, the process is terminating "
               "abnormally\n",
               g_SortedTransKeyFile);
}

/* A key is an add, a change or a delete; any other code is not a key the
   batch wrote: the key file's read error. */
static void funcCheckKeyCode(const unsigned char *keyBytes) {
  const char code = funcKeyCode(keyBytes);
  if (code != 'a' && code != 'c' && code != 'd') funcEndKeyReadError();
}

bool funcInputsChanged(void) { return funcFileImageChanged(&g_keyImage) || funcFileImageChanged(&g_editedImage); }

void funcEndInputsChanged(void) {
  if (funcFileImageChanged(&g_keyImage)) funcEndKeyReadError();
  funcEndNoTransaction();
}

void funcEndIfInputsChanged(void) {
  if (!funcInputsChanged()) return;
  funcDropWaitingRecords();
  funcEndInputsChanged();
}

/* Checks every key of a mapped key file, before anything is applied: a
   code other than a, c and d ends the run with Error 101, a key that
   differs from its transaction with Error 109, either read from a file that
   changed since it was mapped with that file's error. A key that names no
   transaction is left to the run (Error 110 at its turn). */
static void funcCheckKeysFitTransactions(void) {
  const size_t count = g_keyImage.size / TRANS_KEY_RECORD_SIZE;
  for (size_t i = 0; i < count; i++) {
    const unsigned char *keyBytes = g_keyImage.bytes + i * TRANS_KEY_RECORD_SIZE;
    if (funcKeyCode(keyBytes) != 'a' && funcKeyCode(keyBytes) != 'c' && funcKeyCode(keyBytes) != 'd') {
      funcEndIfInputsChanged();
      funcEndKeyReadError();
    }
    /* only the code and the employee number are compared */
    if (i + PREFETCH_KEYS_AHEAD < count)
      funcPrefetchTransaction(keyBytes + PREFETCH_KEYS_AHEAD * TRANS_KEY_RECORD_SIZE,
                              (size_t)g_editedTransLayout[TF_LAST_NAME].offset);
    const unsigned char *record =
        funcEditedRecord(&g_editedImage, funcLoadIntField(g_transKeyLayout, KF_REC_NO, keyBytes));
    if (record == NULL) continue;
    const int32_t keyEmpNo = funcLoadIntField(g_transKeyLayout, KF_EMP_NO, keyBytes);
    const int32_t transEmpNo = funcTransEmpNo(record);
    if (keyEmpNo == transEmpNo && funcKeyCode(keyBytes) == funcTransCode(record)) continue;
    funcUnpackRecord(g_transKeyLayout, KF_COUNT, keyBytes, &ptkStructRec);
    funcEndIfInputsChanged();
    funcEndKeyMismatch(keyEmpNo, transEmpNo);
  }
  if (count == 0) return;
  funcUnpackRecord(g_transKeyLayout, KF_COUNT, g_keyImage.bytes, &ptkStructRec);
  funcEndIfInputsChanged();
}

/* The bytes of the next key of the streamed key file, or NULL at its end
   (a trailing piece shorter than a key is ignored). */
static const unsigned char *funcStreamedKey(KeyStream *s) {
  while (s->held - s->at < TRANS_KEY_RECORD_SIZE) {
    memmove(s->block, s->block + s->at, s->held - s->at);
    s->held -= s->at;
    s->at = 0;
    const ssize_t got = funcReadSome(s->fd, s->block + s->held, sizeof s->block - s->held);
    if (got == 0) return NULL;
    if (got < 0) funcEndKeyReadError();
    s->held += (size_t)got;
  }
  s->at += TRANS_KEY_RECORD_SIZE;
  return s->block + s->at - TRANS_KEY_RECORD_SIZE;
}

/* The bytes of the key PREFETCH_KEYS_AHEAD after the next one, when the
   key file is mapped or its block holds it already; taken keys were taken. */
static const unsigned char *funcKeyAhead(size_t taken) {
  const size_t ahead = PREFETCH_KEYS_AHEAD * TRANS_KEY_RECORD_SIZE;
  if (g_keyStream.fd >= 0)
    return g_keyStream.at + ahead + TRANS_KEY_RECORD_SIZE <= g_keyStream.held
               ? g_keyStream.block + g_keyStream.at + ahead
               : NULL;
  const size_t at = taken * TRANS_KEY_RECORD_SIZE + ahead;
  return at + TRANS_KEY_RECORD_SIZE <= g_keyImage.size ? g_keyImage.bytes + at : NULL;
}

/* Whether the run will read the transaction of a checked key: an add of a
   number not on file or a change of an active record, as the master stands
   now (a guess: the keys in between may change it). */
static bool funcTransactionWillBeRead(const unsigned char *keyBytes) {
  const char code = funcKeyCode(keyBytes);
  if (code != 'a' && code != 'c') return false;
  const int position = numKeys > 0 ? funcSearchMFKeys(funcLoadIntField(g_transKeyLayout, KF_EMP_NO, keyBytes)) : -1;
  if (code == 'a') return position < 0;
  const unsigned char *master = position < 0 ? NULL : funcMasterRecordAt(g_arrMasterRecNos[position]);
  return master != NULL && master[g_masterLayout[MF_STATUS].offset] != 'i';
}

/* The next key of the key file into ptkStructRec (*taken counts them): 1,
   or 0 at its end. A read error, or a streamed key of another code than a,
   c and d, ends the run with Error 101. */
static int funcNextKey(size_t *taken) {
  const unsigned char *keyBytes;
  if (g_keyStream.fd >= 0) {
    keyBytes = funcStreamedKey(&g_keyStream);
    if (keyBytes == NULL) return 0;
    funcCheckKeyCode(keyBytes);
  } else {
    if ((*taken + 1) * TRANS_KEY_RECORD_SIZE > g_keyImage.size) return 0;
    keyBytes = g_keyImage.bytes + *taken * TRANS_KEY_RECORD_SIZE;
  }
  funcUnpackRecord(g_transKeyLayout, KF_COUNT, keyBytes, &ptkStructRec);
  if (funcFileImageCut(&g_keyImage)) funcEndKeyReadError();
  (*taken)++;
  const unsigned char *ahead = funcKeyAhead(*taken);
  if (ahead == NULL) return 1;
  /* An unchecked key's transaction is read for its code and number. */
  if (!g_keysChecked || funcTransactionWillBeRead(ahead)) funcPrefetchTransaction(ahead, TRANSACTION_BYTES);
  return 1;
}

/* The transaction of the key in hand, fetched whole; Error 110 when the
   edited file no longer holds it. */
static const unsigned char *funcFetchKeyedTransaction(unsigned char *transaction) {
  if (funcFetchTransRec(&g_editedImage, ptkStructRec.recNo, transaction) != '1') funcEndNoTransaction();
  return transaction;
}

/* Applies the transaction of the key in hand, of code and employee empNo. */
static void funcApplyTransaction(char code, int32_t empNo, RunTotals *totals) {
  const unsigned char *master = NULL;
  const int found = funcFetchPMRec2PMStruct(empNo, g_arrMasterRecNos, &master);
  unsigned char transaction[TRANSACTION_BYTES];
  switch (code) {
    case 'a':
      if (found >= 0) {
        funcReportNumber(funcNumberLine("\nWarning 500: A masterfile record already exists with employee number %d, "
                                        "transaction record skipped\n"),
                         empNo);
        return;
      }
      funcStruct2buf2MasterFile('a', numKeys, funcFetchKeyedTransaction(transaction));
      funcStoreMasterKey(&g_arrMasterKeys, &g_arrMasterRecNos, numKeys, empNo);
      funcIndexAddedKey(empNo, numKeys);
      numKeys++;
      totals->added++;
      return;
    case 'c':
    case 'd':
      if (found < 0) {
        funcReportNumber(code == 'c' ? funcNumberLine("\nWarning 501: No matching masterfile record exists with "
                                                      "employee number %d, transaction record skipped\n")
                                     : funcNumberLine("\nWarning 503: No matching masterfile record exists with "
                                                      "employee number %d, transaction record skipped\n"),
                         empNo);
        return;
      }
      if (master[g_masterLayout[MF_STATUS].offset] == 'i') {
        funcReportNumber(funcNumberLine("\nWarning 502: The masterfile record with employee number %d, is marked with "
                                        "a status of inactive (i), "
                                        "transaction record skipped\n"),
                         empNo);
        return;
      }
      funcStruct2buf2MasterFile(code, g_arrMasterRecNos[found],
                                code == 'c' ? funcFetchKeyedTransaction(transaction) : NULL);
      (code == 'c' ? totals->changed : totals->deleted)++;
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
  /* What a run ended early left (a harness runs many in one process). */
  funcReleaseFileImage(&g_keyImage);
  funcReleaseFileImage(&g_editedImage);
  funcStartMasterWrites();
  funcReportText("\nPersonnel Master File Maintenance Report\n\n");
  g_arrMasterKeys = funcNewKeyArray<int32_t>();
  g_arrMasterRecNos = funcNewKeyArray<int32_t>();
  numKeys = funcLoadPMKA(&g_arrMasterKeys, &g_arrMasterRecNos);

  FILE *keyFile = funcOpenLockedInput(g_SortedTransKeyFile);
  if (keyFile == NULL) funcFatalEnd(104, UNKNOWN_FILE_FORMAT, g_SortedTransKeyFile);
  FILE *editedFile = funcOpenLockedInput(g_EditedTransFile);
  if (editedFile == NULL) funcFatalEnd(106, "Error 106: " UNKNOWN_FILE_FORMAT, g_EditedTransFile);
  /* A read error leaves the records before it: a key naming a later one
     ends the run with Error 110, as a failed read of that record would. */
  if (funcMapFileImage(fileno(editedFile), &g_editedImage) == FILE_IMAGE_NO_MEMORY) funcEndOutOfKeyMemory();
  /* A key file that can be mapped is checked whole first; any other is
     read key by key as it comes. */
  g_keyStream.fd = funcTryMapFileImage(fileno(keyFile), &g_keyImage) ? -1 : fileno(keyFile);
  g_keyStream.held = g_keyStream.at = 0;
  g_keysChecked = g_keyStream.fd < 0;
  if (g_keysChecked) funcCheckKeysFitTransactions();

  RunTotals totals = {0, 0, 0, 0};
  size_t taken = 0;
  while (funcNextKey(&taken)) {
    totals.processed++;
    const unsigned char *record = funcEditedRecord(&g_editedImage, ptkStructRec.recNo);
    if (record == NULL) funcEndNoTransaction();
    if (g_keysChecked) {
      funcApplyTransaction(ptkStructRec.transCode, ptkStructRec.empNo, &totals);
      continue;
    }
    /* The code that counts is the transaction's, not the key's. */
    const char code = funcTransCode(record);
    const int32_t empNo = funcTransEmpNo(record);
    if (funcFileImageCut(&g_editedImage)) funcEndNoTransaction();
    if (empNo != ptkStructRec.empNo || code != ptkStructRec.transCode) funcEndKeyMismatch(ptkStructRec.empNo, empNo);
    funcApplyTransaction(code, empNo, &totals);
  }
  funcEndIfInputsChanged();
  funcReportNumber(funcNumberLine("Total number of transaction records processed: %d"), totals.processed);
  funcReportNumber(funcNumberLine(", records added: %d"), totals.added);
  funcReportNumber(funcNumberLine(", changed: %d"), totals.changed);
  funcReportNumber(funcNumberLine(", deleted %d\n\n"), totals.deleted);
  funcReleaseFileImage(&g_keyImage);
  funcReleaseFileImage(&g_editedImage);
  fclose(keyFile);
  fclose(editedFile);
  funcCloseMasterFile();
  return 0;
}
