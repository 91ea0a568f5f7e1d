// SPDX-License-Identifier: MIT
// Runs quilldump on fixture files, and packs the records of the files that
// the personnel fixtures do not cover with the programs' own layouts.
#pragma once

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "programRunner.h"

namespace quilltest {

std::string quilldump();

// Runs quilldump with arguments in a scratch directory holding files.
ProgramRun runDump(const std::vector<std::string> &arguments, const std::map<std::string, std::string> &files,
                   const std::string &clock = "");

// What a shell command prints on standard output.
std::string outputOf(const std::string &command);

std::string packTimeSheet(int32_t empNo, const char *workOrder, int32_t payPeriod, float hoursWorked, int64_t editTime);
std::string packInventory(int32_t invNo, const char *description, int32_t quantity, float cost, int32_t unit);

}  // namespace quilltest
