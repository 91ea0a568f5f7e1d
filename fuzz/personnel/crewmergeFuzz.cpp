// SPDX-License-Identifier: MIT
// crewmerge over an arbitrary key file, edited file and master file: the
// run ends with status 0, or with Error 109 or 110 for files that do not
// belong together, or Error 101 for a key of a code other than a, c and d,
// and changes no record it was not meant to change.
//
// Input: the master file and the edited file as FuzzedDataProvider strings
// (a first byte with bit 0 set leaves the master file absent), the rest is
// transSK.dat.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <string.h>

#include <set>
#include <string>

#include "crewmerge.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "scratchRun.h"

namespace {

enum {
  R = MASTER_RECORD_SIZE,
  STATUS = g_masterLayout[MF_STATUS].offset,
  TOTALS_START = g_masterLayout[MF_ACC_VAC].offset,
  TOTALS_END = g_masterLayout[MF_TERMINATION_DATE].offset,
};

const unsigned char *funcRecord(const std::string &file, size_t n) {
  return reinterpret_cast<const unsigned char *>(file.data()) + n * R;
}

// Whether a record before record n carries the employee number of record n.
bool funcNumberSeenBefore(const std::string &file, size_t n) {
  const int32_t empNo = funcLoadIntField(g_masterLayout, MF_EMP_NO, funcRecord(file, n));
  for (size_t i = 0; i < n; i++)
    if (funcLoadIntField(g_masterLayout, MF_EMP_NO, funcRecord(file, i)) == empNo) return true;
  return false;
}

// A record on file before the run may change only when it is the first of
// its employee number and not inactive; it keeps its number and totals and
// its status or becomes inactive.
void funcCheckOldRecord(const std::string &before, const std::string &after, size_t n) {
  const unsigned char *old = funcRecord(before, n), *now = funcRecord(after, n);
  if (memcmp(old, now, R) == 0) return;
  if (old[STATUS] == 'i' || funcNumberSeenBefore(before, n)) __builtin_trap();
  if (now[STATUS] != old[STATUS] && now[STATUS] != 'i') __builtin_trap();
  if (funcLoadIntField(g_masterLayout, MF_EMP_NO, old) != funcLoadIntField(g_masterLayout, MF_EMP_NO, now))
    __builtin_trap();
  if (memcmp(old + TOTALS_START, now + TOTALS_START, TOTALS_END - TOTALS_START) != 0) __builtin_trap();
}

// The employee numbers that the run may add and then delete: a delete
// transaction follows an add of the same number in key order, before the
// key (if any) that ends the run with Error 109 or 110.
std::set<int32_t> funcDeletableAfterAdd(const std::string &keys, const std::string &edited) {
  std::set<int32_t> added, deletable;
  const auto *bytes = reinterpret_cast<const unsigned char *>(keys.data());
  for (size_t k = 0; k + TRANS_KEY_RECORD_SIZE <= keys.size(); k += TRANS_KEY_RECORD_SIZE) {
    const int32_t empNo = funcLoadIntField(g_transKeyLayout, KF_EMP_NO, bytes + k);
    const int32_t recNo = funcLoadIntField(g_transKeyLayout, KF_REC_NO, bytes + k);
    if (recNo < 0 || (static_cast<size_t>(recNo) + 1) * EDITED_TRANS_RECORD_SIZE > edited.size()) break;
    const auto *trans =
        reinterpret_cast<const unsigned char *>(edited.data()) + static_cast<size_t>(recNo) * EDITED_TRANS_RECORD_SIZE;
    if (funcLoadIntField(g_editedTransLayout, TF_EMP_NO, trans) != empNo) break;
    const unsigned char code = trans[g_editedTransLayout[TF_TRANS_CODE].offset];
    if (code == 'a') added.insert(empNo);
    if (code == 'd' && added.count(empNo)) deletable.insert(empNo);
  }
  return deletable;
}

// An added record is active unless a delete of its employee followed the
// add; it has zero totals and a number not yet on file.
void funcCheckAddedRecord(const std::string &after, size_t n, const std::set<int32_t> &deletable) {
  const unsigned char *now = funcRecord(after, n);
  static const unsigned char zeros[TOTALS_END - TOTALS_START] = {0};
  const bool mayBeInactive = deletable.count(funcLoadIntField(g_masterLayout, MF_EMP_NO, now)) != 0;
  if (now[STATUS] != 'a' && !(now[STATUS] == 'i' && mayBeInactive)) __builtin_trap();
  if (memcmp(now + TOTALS_START, zeros, sizeof zeros) != 0) __builtin_trap();
  if (funcNumberSeenBefore(after, n)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool masterAbsent = input.ConsumeIntegral<uint8_t>() & 1;
  const std::string master = masterAbsent ? "" : input.ConsumeRandomLengthString();
  const std::string edited = input.ConsumeRandomLengthString();
  const std::string keys = input.ConsumeRemainingBytesAsString();
  if (masterAbsent)
    funcRemoveScratchFile(g_PersonnelMasterFile);
  else
    funcWriteScratchFile(g_PersonnelMasterFile, master);
  funcWriteScratchFile(g_EditedTransFile, edited);
  funcWriteScratchFile(g_SortedTransKeyFile, keys);

  const int status = funcRunInScratchDir(funcMaintainMasterFile);
  if (status != 0 && status != 101 && status != 109 && status != 110) __builtin_trap();
  if (funcReadScratchFile(g_EditedTransFile) != edited || funcReadScratchFile(g_SortedTransKeyFile) != keys)
    __builtin_trap();

  const std::string after = funcReadScratchFile(g_PersonnelMasterFile);
  const size_t onFile = master.size() / R;
  if (after.size() < master.size()) __builtin_trap();
  if (after.size() == master.size()) {
    if (after.compare(onFile * R, std::string::npos, master, onFile * R, std::string::npos) != 0) __builtin_trap();
  } else if (after.size() % R != 0) {
    __builtin_trap();
  }
  for (size_t n = 0; n < onFile; n++) funcCheckOldRecord(master, after, n);
  const std::set<int32_t> deletable = funcDeletableAfterAdd(keys, edited);
  for (size_t n = onFile; n < after.size() / R && after.size() > master.size(); n++)
    funcCheckAddedRecord(after, n, deletable);
  return 0;
}
