// SPDX-License-Identifier: MIT
// crewroll over an arbitrary personnelMaster.dat: text fields without a
// terminator, any dates, telephones and times; the listing stays within
// its buffers and the run ends with status 0.
#include <stdint.h>

#include <string>

#include "crewroll.h"
#include "personnelDefs.h"
#include "scratchRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  funcWriteScratchFile(g_PersonnelMasterFile, std::string(reinterpret_cast<const char *>(data), size));
  if (funcRunInScratchDir(funcListMasterFile) != 0) __builtin_trap();
  return 0;
}
