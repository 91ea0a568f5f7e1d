/* SPDX-License-Identifier: MIT */
/* crewroll: lists the personnel master file in employee-number order. */
#include "crewroll.h"
#include "common/reportBlock.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Lists personnelMaster.dat in employee-number order; writes no file.");
  funcStartReport();
  return funcFinishReport(funcListMasterFile());
}
