// SPDX-License-Identifier: MIT
// Runs crewedit on a transaction file and builds the texts of its report.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editReportTexts.h"
#include "frozenClock.h"
#include "programRunner.h"

namespace quilltest::crewedit {

inline const char HEADING[] = "\nPersonnel Transaction Report\n\n";
inline const char INVALID_CODE[] = "\n*****Invalid Transaction code: record will be skipped.*****\n\n";
inline const char TRANS_FILE[] = "personnelTransactions.txt";
inline const char EDITED_FILE[] = "editedPersonnelTrans.dat";

// The fields of a valid add line, the code first.
inline std::vector<std::string> validAddFields() {
  return {"a",          "101",      "Smith", "J", "John",     "1 Main St", "Ajax",  "ON", "M5V2T6",
          "4165550101", "19800412", "M",     "m", "20100301", "1",         "22.50", "1",  "2"};
}

inline std::string joinFields(const std::vector<std::string> &fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); i++) line += (i ? "," : "") + fields[i];
  return line;
}

// A valid add line with the given fields (index 0 = employee number) set.
inline std::string addWith(const std::vector<std::pair<int, std::string>> &changes) {
  auto fields = validAddFields();
  for (const auto &[field, value] : changes) fields[static_cast<size_t>(field) + 1] = value;
  return joinFields(fields);
}

inline std::string addWith(int field, const std::string &value) { return addWith({{field, value}}); }

// A change line of employee 101 with every other field empty but field index `field`.
inline std::string changeWith(int field, const std::string &value) {
  std::vector<std::string> fields(18);
  fields[0] = "c";
  fields[1] = "101";
  fields[static_cast<size_t>(field) + 1] = value;
  return joinFields(fields);
}

inline std::string invalidRecord(int record) {
  return "The invalid record (" + std::to_string(record) + "), was not written to the master transaction file\n";
}

inline std::string writeError(int record) {
  return "\n*****error writing record (" + std::to_string(record) + ") to file, abnormally terminating process.*****\n";
}

inline quilltest::RunOptions creweditOptions(const std::string &transactions) {
  quilltest::RunOptions options;
  options.inputFiles[TRANS_FILE] = transactions;
  options.frozenClock = kFrozenClock;
  return options;
}

inline quilltest::ProgramRun runCrewedit(const quilltest::RunOptions &options) {
  return quilltest::runProgram(quilltest::builtProgram("personnel/crewedit/crewedit"), options);
}

inline quilltest::ProgramRun runCrewedit(const std::string &transactions) {
  return runCrewedit(creweditOptions(transactions));
}

}  // namespace quilltest::crewedit
