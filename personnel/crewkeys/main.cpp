/* crewkeys: sorts the keys of the edited transactions into transSK.dat. */
#include "crewkeys.h"
#include "common/reportStream.h"

int main(void) {
  funcStartReport();
  return funcFinishReport(funcBuildSortedKeyFile());
}
