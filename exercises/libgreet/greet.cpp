/* SPDX-License-Identifier: MIT */
#include "greet.h"

#include <stdio.h>

// Puts one fixed line on standard output, returning 0 even if the write fails.
extern "C" int displayHello2(void) {
  fputs("Hello World2! \n", stdout);
  return 0;
}
