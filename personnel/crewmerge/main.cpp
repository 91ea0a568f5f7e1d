/* SPDX-License-Identifier: MIT */
/* crewmerge: applies the edited transactions to the personnel master file. */
#include "crewmerge.h"
#include "common/reportStream.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Applies transSK.dat and editedPersonnelTrans.dat to personnelMaster.dat.");
  funcStartReport();
  return funcFinishReport(funcMaintainMasterFile());
}
