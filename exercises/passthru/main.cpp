// passthru: copies standard input to standard output byte for byte.
#include <stdio.h>

#include "common/reportStream.h"

int main() {
  funcStartReport();
  int c;
  while ((c = getchar_unlocked()) != EOF)
    if (putchar_unlocked(c) == EOF) break;  // the output is gone: stop reading
  int status = funcFinishReport(0);
  if (status == 0 && ferror(stdin)) {
    fprintf(stderr, "passthru: standard input could not be read\n");
    status = 1;
  }
  return status;
}
