// SPDX-License-Identifier: MIT
#include "dumpFixtures.h"

#include <stdio.h>
#include <string.h>

#include "inventoryFile.h"
#include "personnelFixtures.h"
#include "timeSheetFile.h"

namespace quilltest {

// Starts quilldump on files given as byte strings and builds time sheet and inventory records for
// them. The pack functions fill a zeroed struct and convert it with the layout tables the programs
// use, so the tests do not repeat field offsets.
std::string quilldump() { return builtProgram("tools/quilldump/quilldump"); }

ProgramRun runDump(const std::vector<std::string> &arguments, const std::map<std::string, std::string> &files,
                   const std::string &clock) {
  RunOptions options = withFiles(files, {}, clock);
  options.arguments = arguments;
  return runProgram(quilldump(), options);
}

// Returns an empty string if the command cannot be started. Its exit status is dropped, so callers
// must judge by the text.
std::string outputOf(const std::string &command) {
  std::string out;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

std::string packTimeSheet(int32_t empNo, const char *workOrder, int32_t payPeriod, float hoursWorked,
                          int64_t editTime) {
  ValidTimeSheetRecord record;
  // Clears the bytes behind a short text as well, which keeps the packed record the same from run
  // to run.
  memset(&record, 0, sizeof record);
  record.empNo = empNo;
  setText(record.workOrder, workOrder);
  record.payPeriod = payPeriod;
  record.hoursWorked = hoursWorked;
  record.editTime = editTime;
  unsigned char buffer[VALID_TIME_SHEET_RECORD_SIZE] = {0};
  funcPackRecord(g_validTimeSheetLayout, VALID_TIME_SHEET_FIELD_COUNT, &record, buffer);
  // The length is passed because packed records contain zero bytes, at which a plain C string
  // would end.
  return std::string(reinterpret_cast<const char *>(buffer), sizeof buffer);
}

std::string packInventory(int32_t invNo, const char *description, int32_t quantity, float cost, int32_t unit) {
  InventoryRecord record;
  memset(&record, 0, sizeof record);
  record.invNo = invNo;
  // Copies at most the size of the field and adds no terminator. A description of 26 letters
  // therefore fills it completely, which is how the check for unterminated text gets its input.
  memcpy(record.description, description, strnlen(description, sizeof record.description));
  record.quantity = quantity;
  record.cost = cost;
  record.unit = unit;
  unsigned char buffer[INV_RECORD_SIZE] = {0};
  funcPackRecord(g_inventoryLayout, INV_FIELD_COUNT, &record, buffer);
  return std::string(reinterpret_cast<const char *>(buffer), sizeof buffer);
}

}  // namespace quilltest
