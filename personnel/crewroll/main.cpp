/* SPDX-License-Identifier: MIT */
/* crewroll: lists the personnel master file in employee-number order. */
#include "crewroll.h"
#include "common/reportStream.h"
#include "common/programArguments.h"
#include "common/streamBuffer.h"

/* The listing goes out in blocks of this size. */
static char g_reportBuffer[1 << 20];

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Lists personnelMaster.dat in employee-number order; writes no file.");
  funcStartReport();
  funcUseLargeBuffer(stdout, g_reportBuffer);
  return funcFinishReport(funcListMasterFile());
}
