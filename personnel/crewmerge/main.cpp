/* crewmerge: applies the edited transactions to the personnel master file. */
#include "crewmerge.h"
#include "quill/reportStream.h"

int main(void) {
  funcStartReport();
  return funcFinishReport(funcMaintainMasterFile());
}
