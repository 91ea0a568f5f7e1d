/* SPDX-License-Identifier: MIT */
/* hello: the first greeting line, then the second from libgreet. */
#include <stdio.h>

#include "greet.h"
#include "common/reportBlock.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Prints two greeting lines, the second from libgreet.");
  funcStartReport();
  fputs("Hello World! \n", stdout);
  displayHello2();
  return funcFinishReport(0);
}
