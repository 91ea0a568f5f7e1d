/* SPDX-License-Identifier: MIT */
/* ptrwalk: how a pointer to the first element of an array relates to the
   addresses and contents of the elements, before and after it advances. */
#include <stdint.h>

#include <iostream>
#include <string>

#include "common/reportBlock.h"
#include "common/programArguments.h"

static void funcPrintLine(const char *text, uint64_t number) {
  std::cout << std::string(text) + std::to_string(number) << std::endl;
}

static uint64_t funcAddressOf(const uint64_t *element) { return reinterpret_cast<uint64_t>(element); }

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "Prints the addresses and values of an array walked by a pointer.");
  funcStartReport();
  uint64_t arr[4] = {0, 1, 2, 3};
  const uint64_t *pointer = &arr[0];
  funcPrintLine("Pointer address 0: ", funcAddressOf(pointer));
  funcPrintLine("arr[0] address: ", funcAddressOf(&arr[0]));
  funcPrintLine("Contents of pointer address 0: ", *pointer);
  funcPrintLine("arr[0]: ", arr[0]);
  std::cout << std::string("---") << std::endl;
  pointer++;
  funcPrintLine("Pointer address 1: ", funcAddressOf(pointer));
  funcPrintLine("arr[1] address: ", funcAddressOf(&arr[1]));
  funcPrintLine("Contents of pointer address 1: ", *pointer);
  funcPrintLine("arr[1]: ", arr[1]);
  return funcFinishReport(0);
}
