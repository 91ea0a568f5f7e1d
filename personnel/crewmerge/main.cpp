/* SPDX-License-Identifier: MIT */
/* crewmerge: applies the edited transactions to the personnel master file. */
#include "crewmerge.h"

#include <new>

#include "common/fatalEnd.h"
#include "common/reportBlock.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Applies transSK.dat and editedPersonnelTrans.dat to personnelMaster.dat.");
  funcStartReport();
  std::set_new_handler(funcEndOutOfKeyMemory); /* the record lists of the writes end as the key arrays do */
  return funcFinishReport(funcMaintainMasterFile());
}
