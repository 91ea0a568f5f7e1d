/* crewroll: lists the personnel master file in employee-number order. */
#include "crewroll.h"
#include "common/reportStream.h"

int main(void) {
  funcStartReport();
  return funcFinishReport(funcListMasterFile());
}
