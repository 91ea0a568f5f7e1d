/* SPDX-License-Identifier: MIT */
/* crewkeys: sorts the keys of the edited transactions into transSK.dat. */
#include "crewkeys.h"
#include "common/reportBlock.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Sorts the keys of editedPersonnelTrans.dat into transSK.dat; prints the trace.");
  funcStartReport();
  return funcFinishReport(funcBuildSortedKeyFile());
}
