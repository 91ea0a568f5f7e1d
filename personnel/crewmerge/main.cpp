/* crewmerge: applies the edited transactions to the personnel master file. */
#include "crewmerge.h"
#include "common/reportStream.h"

int main(void) {
  funcStartReport();
  return funcFinishReport(funcMaintainMasterFile());
}
