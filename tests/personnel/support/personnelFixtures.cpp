// SPDX-License-Identifier: MIT
#include "personnelFixtures.h"

#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "programRunner.h"

namespace quilltest {

// Builds transaction and master records in memory, turns them into fixed-size byte strings, and
// prepares the files, sockets and limits a test run needs. Records start zeroed, take text through
// setText, and are packed field by field from a layout table. masterOf carries an add through
// those packed bytes into a master record, and onFile adds earlier totals to that result.
// runUnderMemoryLimit chains a scratch directory, a sparse file and the script from
// limitedProgram. The functions keep no state between calls.
ValidatedTransRecord addTrans(int32_t empNo, const char *lastName) {
  ValidatedTransRecord r;
  memset(&r, 0, sizeof r);
  r.transCode = 'a';
  r.empNo = empNo;
  setText(r.lastName, lastName);
  r.initial = 'J';
  setText(r.firstName, "John");
  setText(r.streetAddress, "12 Main Street");
  setText(r.townName, "Halifax");
  setText(r.province, "NS");
  setText(r.postalCode, "B3H1A1");
  setText(r.telephone, "9025551234");
  setText(r.birthDate, "19800131");
  r.sex = 'm';
  r.maritalStatus = 's';
  setText(r.employmentDate, "20200301");
  r.wageCode = '1';
  r.wage = 20.5f;
  r.fedTaxCode = 1;
  r.provTaxCode = 2;
  r.editTime = 1700000000;
  return r;
}

// Zeroing the record leaves text fields as NULs and amounts as 0; the edit time equals the one
// addTrans uses.
static ValidatedTransRecord numberOnly(char code, int32_t empNo) {
  ValidatedTransRecord r;
  memset(&r, 0, sizeof r);
  r.transCode = code;
  r.empNo = empNo;
  r.editTime = 1700000000;
  return r;
}

ValidatedTransRecord changeTrans(int32_t empNo) { return numberOnly('c', empNo); }
ValidatedTransRecord deleteTrans(int32_t empNo) { return numberOnly('d', empNo); }

std::string packEdited(const std::vector<ValidatedTransRecord> &records) {
  std::string bytes;
  for (const auto &r : records) {
    unsigned char buffer[EDITED_TRANS_RECORD_SIZE] = {0};
    funcPackRecord(g_editedTransLayout, TF_COUNT, &r, buffer);
    // The length is passed because packed bytes may contain zeros, at which a plain C string
    // append would stop.
    bytes.append(reinterpret_cast<const char *>(buffer), sizeof buffer);
  }
  return bytes;
}

std::string packKey(char transCode, int32_t empNo, int32_t recNo) {
  TransKeyRecord key = {transCode, empNo, recNo};
  unsigned char buffer[TRANS_KEY_RECORD_SIZE] = {0};
  funcPackRecord(g_transKeyLayout, KF_COUNT, &key, buffer);
  return std::string(reinterpret_cast<const char *>(buffer), sizeof buffer);
}

std::string sortedKeysOf(const std::vector<ValidatedTransRecord> &records) {
  std::vector<TransKeyRecord> keys;
  // recNo is the zero-based input position: c/7, a/9, a/7 become the keys a/7/2, a/9/1, c/7/0
  // after sorting.
  for (size_t i = 0; i < records.size(); i++)
    keys.push_back({records[i].transCode, records[i].empNo, static_cast<int32_t>(i)});
  std::stable_sort(keys.begin(), keys.end(), [](const TransKeyRecord &x, const TransKeyRecord &y) {
    // Codes compare as signed bytes whatever the platform's char is, so 0xE9 counts as -23 and
    // sorts before 'a' (97).
    if (x.transCode != y.transCode)
      return static_cast<signed char>(x.transCode) < static_cast<signed char>(y.transCode);
    return x.empNo < y.empNo;
  });
  std::string bytes;
  for (const auto &k : keys) bytes += packKey(k.transCode, k.empNo, k.recNo);
  return bytes;
}

PersonnelMasterRecord masterOf(const ValidatedTransRecord &add, int64_t lastUpdated) {
  PersonnelMasterRecord m;
  memset(&m, 0, sizeof m);
  unsigned char buffer[MASTER_RECORD_SIZE] = {0};
  // Packs with the transaction layout and reads back with the master layout, which relies on the
  // shared leading fields having the same place in both.
  funcPackRecord(g_editedTransLayout, TRANS_FIELD_COUNT, &add, buffer);
  funcUnpackRecord(g_masterLayout, MF_COUNT, buffer, &m);
  // These fields are set after the unpack, which would otherwise overwrite them from the buffer.
  m.status = 'a';
  setText(m.terminationDate, "");
  m.lastUpdated = lastUpdated;
  return m;
}

PersonnelMasterRecord onFile(int32_t empNo, const char *lastName) {
  PersonnelMasterRecord m = masterOf(addTrans(empNo, lastName), 1600000000);
  m.accVac = 5;
  m.ytdVac = 2;
  // These amounts are exact in binary floating point, so they survive packing without rounding.
  m.ytdGross = 1234.5f;
  m.ytdFedTax = 100.25f;
  m.ytdProvTax = 50.5f;
  m.ytdPension = 12.0f;
  setText(m.terminationDate, "20251231");
  return m;
}

std::string packMaster(const std::vector<PersonnelMasterRecord> &records) {
  std::string bytes;
  for (const auto &r : records) {
    unsigned char buffer[MASTER_RECORD_SIZE] = {0};
    funcPackRecord(g_masterLayout, MF_COUNT, &r, buffer);
    bytes.append(reinterpret_cast<const char *>(buffer), sizeof buffer);
  }
  return bytes;
}

std::vector<PersonnelMasterRecord> unpackMaster(const std::string &bytes) {
  std::vector<PersonnelMasterRecord> records;
  // A trailing partial record is dropped: two and a half records give two. Adding on the left
  // avoids unsigned underflow on short input.
  for (size_t at = 0; at + MASTER_RECORD_SIZE <= bytes.size(); at += MASTER_RECORD_SIZE) {
    PersonnelMasterRecord m;
    memset(&m, 0, sizeof m);
    funcUnpackRecord(g_masterLayout, MF_COUNT, reinterpret_cast<const unsigned char *>(bytes.data() + at), &m);
    records.push_back(m);
  }
  return records;
}

RunOptions withFiles(std::map<std::string, std::string> files, std::function<void(const std::string &dir)> prepare,
                     const std::string &clock) {
  RunOptions options;
  options.inputFiles = std::move(files);
  options.prepare = std::move(prepare);
  options.frozenClock = clock;
  return options;
}

std::string limitedProgram(const std::string &dir, const std::string &program, const std::string &commands) {
  const std::string path = dir + "/limited.sh";
  // exec replaces the shell, so the program inherits the limits and its own exit status or signal
  // reaches the caller.
  writeFile(path, "#!/bin/sh\n" + commands + "\nexec " + program + "\n");
  chmod(path.c_str(), 0755);
  return path;
}

void makeSocket(const std::string &path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  int bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
  close(fd);
  // One check covers both calls, since bind also fails on the -1 of a failed socket. The
  // descriptor is closed first so that throwing leaks nothing; the socket's path stays on disk.
  if (bound != 0) throw std::runtime_error("cannot bind " + path);
}

ProgramRun runUnderMemoryLimit(const std::string &program, const std::string &fileName, long long size) {
  std::string dir = makeScratchDir();
  makeSparseFile(dir + "/" + fileName, size);
  // ulimit -d counts in kilobytes, so the data segment is held to 4 MiB.
  ProgramRun run = runInDir(dir, limitedProgram(dir, program, "ulimit -d 4096"));
  removeScratchDir(dir);
  return run;
}

void makeSparseFile(const std::string &path, long long size) {
  // truncate needs an existing file; growing it adds a hole that reads as zeros.
  writeFile(path, "");
  if (truncate(path.c_str(), static_cast<off_t>(size)) != 0) throw std::runtime_error("truncate failed");
}

}  // namespace quilltest
