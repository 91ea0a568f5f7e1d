// SPDX-License-Identifier: MIT
// Builds the binary files of the personnel batch for tests, packed with the
// programs' own layouts.
#pragma once

#include <stdint.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frozenClock.h"
#include "personnelRecords.h"
#include "programRunner.h"

namespace quilltest {

// A valid add transaction for empNo; change the fields a case needs.
ValidatedTransRecord addTrans(int32_t empNo, const char *lastName = "Smith");
// A change or delete transaction with every field but the number empty.
ValidatedTransRecord changeTrans(int32_t empNo);
ValidatedTransRecord deleteTrans(int32_t empNo);

std::string packEdited(const std::vector<ValidatedTransRecord> &records);
std::string packKey(char transCode, int32_t empNo, int32_t recNo);
// The key file of the edited records, sorted by code and employee number,
// stable, as crewkeys writes it.
std::string sortedKeysOf(const std::vector<ValidatedTransRecord> &records);

// An active master record as an add of addTrans(empNo, lastName) makes it.
PersonnelMasterRecord masterOf(const ValidatedTransRecord &add, int64_t lastUpdated = kFrozenSeconds);
// An employee long on file: earlier totals, a termination date and an
// update time before the frozen clock.
PersonnelMasterRecord onFile(int32_t empNo, const char *lastName = "Smith");
std::string packMaster(const std::vector<PersonnelMasterRecord> &records);
std::vector<PersonnelMasterRecord> unpackMaster(const std::string &bytes);

// Copies text into a fixed field, zero-padded.
template <size_t N> void setText(char (&field)[N], const char *text) {
  std::string value(text);
  value.resize(N, '\0');
  for (size_t i = 0; i < N; i++) field[i] = value[i];
}

// Run options with the given input files, prepare hook and clock.
RunOptions withFiles(std::map<std::string, std::string> files, std::function<void(const std::string &dir)> prepare = {},
                     const std::string &clock = "");

// Writes an executable shell script into dir that runs program after the
// given shell commands (resource limits, traps) and returns its path.
std::string limitedProgram(const std::string &dir, const std::string &program, const std::string &commands);

// Binds a Unix socket at path: it exists, but cannot be opened as a file.
void makeSocket(const std::string &path);

// Runs program on a sparse input file of size bytes under a data-segment
// limit far below what its key arrays need.
ProgramRun runUnderMemoryLimit(const std::string &program, const std::string &fileName, long long size);

// Makes path a sparse file of size bytes (records of zeros).
void makeSparseFile(const std::string &path, long long size);

// Whether the tests run under the address sanitizer, which cannot run with
// a memory limit.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

}  // namespace quilltest
