/* SPDX-License-Identifier: MIT */
#include "runStatus.h"

#include <stdio.h>
#include <stdlib.h>

// Writes a fixed message, so reporting exhausted memory builds no string.
void funcEndOutOfMemory(void) {
  fputs("quilldump: not enough memory\n", stderr);
  exit(RUN_TROUBLE);
}
