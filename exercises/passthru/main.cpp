/* SPDX-License-Identifier: MIT */
/* passthru: copies standard input to standard output byte for byte. */
#include <stdio.h>

#include "common/reportBlock.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Copies standard input to standard output byte for byte.");
  funcStartReport();
  int c;
  while ((c = getchar_unlocked()) != EOF)
    if (putchar_unlocked(c) == EOF) break; /* the output is gone: stop reading */
  int status = funcFinishReport(0);
  if (status == 0 && ferror(stdin)) {
    fprintf(stderr, "passthru: standard input could not be read\n");
    status = 1;
  }
  return status;
}
