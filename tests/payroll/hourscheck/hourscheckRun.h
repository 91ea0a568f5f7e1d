// Runs hourscheck on one timeSheets.txt under a frozen clock.
#pragma once

#include <string>

#include "programRunner.h"

namespace hourstest {

inline const std::string kHeading = "\nTime Sheets Transaction Report\n\n";

// 2026-03-15 is day 73 of the year (from 0): the current period is 10.
inline const std::string kClock = "2026-03-15 12:00:00";

inline quilltest::ProgramRun runHourscheck(const std::string &timeSheets, quilltest::RunOptions options = {}) {
  options.inputFiles.emplace("timeSheets.txt", timeSheets);
  if (options.frozenClock.empty()) options.frozenClock = kClock;
  return quilltest::runProgram(quilltest::builtProgram("payroll/hourscheck/hourscheck"), options);
}

inline std::string processing(int record, const std::string &line) {
  return "\nprocessing record (" + std::to_string(record) + ") : |" + line + "|\n";
}

inline std::string invalid(int record) {
  return "The invalid record (" + std::to_string(record) + "), was not written to the file\n";
}

}  // namespace hourstest
