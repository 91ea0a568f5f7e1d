// SPDX-License-Identifier: MIT
// Writes the personnel-shaped keys of the benchmark as text lines
// ("code employee-number position") for the comparison with sort(1).
#include <stdio.h>
#include <stdlib.h>

#include "personnelKeys.h"

int main(int argc, char **argv) {
  int count = argc > 1 ? atoi(argv[1]) : 1000000;
  PersonnelKeys keys = funcMakePersonnelKeys(count);
  for (int i = 0; i < count; i++) printf("%c %d %d\n", keys.codes[i], keys.employeeNumbers[i], keys.positions[i]);
  return fflush(stdout) == 0 ? 0 : 1;
}
