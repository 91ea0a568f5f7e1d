/* SPDX-License-Identifier: MIT */
/* rankdemo: sorts fixed sample data on four keys with funcSortKeys; its
   output is the sort's trace. */
#include "quill.h"
#include "common/reportBlock.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Prints the trace of one sort of its sample data; uses no file.");
  funcStartReport();
  // Row i is element i of all five arrays; row 0 has 'd', 97, 16 and 22.55. Rows 3 and 7 agree in
  // the first three arrays and differ only from secondNumbers on, 83 against 22.
  const char *names[8] = {"Brendan Whitcombe", "Helen Vasquez", "Helen Vasquez",     "Gareth Tolliver",
                          "Brendan Whitcombe", "Rosa Kettleby", "Brendan Whitcombe", "Gareth Tolliver"};
  char codes[8] = {'d', 'c', 'a', 'a', 'a', 'a', 'a', 'a'};
  int firstNumbers[8] = {97, 85, 101, 146, 110, 132, 97, 146};
  int secondNumbers[8] = {16, 5, 24, 83, 22, 37, 8, 22};
  double amounts[8] = {22.55, 22.55, 22.55, 31000.0, 22.55, 12.5, 12.5, 22.55};
  // Gives the element types of the five arrays in the order they are passed below, so the two must
  // change together.
  const char *const typeNames[5] = {"string", "char", "int", "int", "double"};
  funcSortKeys(8, 4, typeNames, 5, names, codes, firstNumbers, secondNumbers, amounts);
  return funcFinishReport(0);
}
