// passthru: copies standard input to standard output byte for byte.
#include <stdio.h>

#include "common/reportStream.h"

int main() {
  funcStartReport();
  int c;
  while ((c = getchar_unlocked()) != EOF)
    if (putchar_unlocked(c) == EOF) break;  // the output is gone: stop reading
  return funcFinishReport(0);
}
