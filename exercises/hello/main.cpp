// hello: the first greeting line, then the second from libgreet.
#include <stdio.h>

#include "greet.h"
#include "common/reportStream.h"

int main() {
  funcStartReport();
  fputs("Hello World! \n", stdout);
  displayHello2();
  return funcFinishReport(0);
}
