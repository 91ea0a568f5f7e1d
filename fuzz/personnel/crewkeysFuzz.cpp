// SPDX-License-Identifier: MIT
// crewkeys' read and key build over an arbitrary editedPersonnelTrans.dat:
// one key per whole record, sorted by code (signed) and employee number,
// equal keys in file order, each naming its record.
#include <stdint.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crewkeys.h"
#include "keyArrays.h"
#include "personnelRecords.h"
#include "quill.h"

namespace {

// Takes each input through load, sort and write of the keys, then compares the key file with the
// input bytes. As there must be exactly one key per whole record, and each key must name a record
// in range that no earlier key named, passing means that no record is lost or repeated. The order
// is checked between neighbours only, which is enough for the whole file.
void funcCheckKeys(const unsigned char *keys, size_t keysSize, const uint8_t *edited, size_t count) {
  if (keysSize != count * TRANS_KEY_RECORD_SIZE) __builtin_trap();
  std::vector<bool> named(count, false);
  for (size_t k = 0; k < count; k++) {
    const unsigned char *key = keys + k * TRANS_KEY_RECORD_SIZE;
    const int32_t recNo = funcLoadIntField(g_transKeyLayout, KF_REC_NO, key);
    if (recNo < 0 || static_cast<size_t>(recNo) >= count || named[recNo]) __builtin_trap();
    named[recNo] = true;
    const unsigned char *record = edited + static_cast<size_t>(recNo) * EDITED_TRANS_RECORD_SIZE;
    if (key[0] != record[0] ||
        funcLoadIntField(g_transKeyLayout, KF_EMP_NO, key) != funcLoadIntField(g_editedTransLayout, TF_EMP_NO, record))
      __builtin_trap();
    if (k == 0) continue;
    const unsigned char *before = key - TRANS_KEY_RECORD_SIZE;
    // Codes compare as signed bytes, so 0xE1 counts as -31 and comes before 'a'.
    const int codeOrder = static_cast<signed char>(before[0]) - static_cast<signed char>(key[0]);
    // Widened to 64 bits because employee numbers are arbitrary here: -2147483648 minus 1 would
    // overflow an int.
    const int64_t empOrder = static_cast<int64_t>(funcLoadIntField(g_transKeyLayout, KF_EMP_NO, before)) -
                             funcLoadIntField(g_transKeyLayout, KF_EMP_NO, key);
    if (codeOrder > 0 || (codeOrder == 0 && empOrder > 0)) __builtin_trap();
    if (codeOrder == 0 && empOrder == 0 && funcLoadIntField(g_transKeyLayout, KF_REC_NO, before) > recNo)
      __builtin_trap();
  }
}

// The key file: a real file, written as the program writes it.
std::string g_keyFilePath;

void funcRemoveKeyFile() { unlink(g_keyFilePath.c_str()); }

std::string funcReadKeyFile() {
  std::ifstream in(g_keyFilePath, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  const char *base = getenv("TMPDIR");
  // The process id keeps fuzzers running side by side from sharing one key file.
  g_keyFilePath = std::string(base != NULL && *base != '\0' ? base : "/tmp") + "/quill-fuzz-transSK-" +
                  std::to_string(getpid()) + ".dat";
  // Registered after the path string was constructed, so at exit the handler runs before that
  // string is destroyed.
  atexit(funcRemoveKeyFile);
  return freopen("/dev/null", "w", stdout) == NULL;  // the sort's trace
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const int edited = memfd_create("editedPersonnelTrans.dat", MFD_CLOEXEC);
  // O_TRUNC drops the keys of the previous input, which would otherwise remain behind a shorter
  // result.
  const int keyFile = open(g_keyFilePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (edited < 0 || keyFile < 0) abort();
  // The write leaves the offset at the end, so it is set back for the load to start at the first
  // record.
  if (size > 0 && (write(edited, data, size) != static_cast<ssize_t>(size) || lseek(edited, 0, SEEK_SET) != 0)) abort();

  TransKeyArrays arrays = {funcNewKeyArray<char>(), funcNewKeyArray<int32_t>(), funcNewKeyArray<int32_t>(), 0};
  if (!funcLoadTransKeys(edited, &arrays)) __builtin_trap();
  static const char *const typeNames[] = {"char", "int", "int"};
  // Only the first two arrays, code and employee number, are sort keys; the record numbers are the
  // third array and move along with them.
  funcSortKeys(arrays.count, 2, typeNames, 3, arrays.codes, arrays.empNos, arrays.recNos);
  if (funcWriteKeyFile(keyFile, &arrays) != -1) __builtin_trap();
  close(keyFile);

  const std::string keys = funcReadKeyFile();
  // The division drops an incomplete record at the end of the input, for which no key is expected.
  funcCheckKeys(reinterpret_cast<const unsigned char *>(keys.data()), keys.size(), data,
                size / EDITED_TRANS_RECORD_SIZE);
  close(edited);
  free(arrays.codes);
  free(arrays.empNos);
  free(arrays.recNos);
  return 0;
}
