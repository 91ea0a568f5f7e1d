// SPDX-License-Identifier: MIT
// Runs hourscheck on one timeSheets.txt under a frozen clock.
#pragma once

#include <string>

#include "editReportTexts.h"
#include "frozenClock.h"
#include "programRunner.h"

namespace quilltest::hourscheck {

inline const std::string kHeading = "\nTime Sheets Transaction Report\n\n";

inline quilltest::ProgramRun runHourscheck(const std::string &timeSheets, quilltest::RunOptions options = {}) {
  options.inputFiles.emplace("timeSheets.txt", timeSheets);
  // kFrozenClock, 2026-03-15, is day 73 of the year (from 0): the current period is 10.
  if (options.frozenClock.empty()) options.frozenClock = kFrozenClock;
  return quilltest::runProgram(quilltest::builtProgram("payroll/hourscheck/hourscheck"), options);
}

inline std::string invalid(int record) {
  return "The invalid record (" + std::to_string(record) + "), was not written to the file\n";
}

}  // namespace quilltest::hourscheck
