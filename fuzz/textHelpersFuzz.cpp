// SPDX-License-Identifier: MIT
// The text helpers of libQuill on arbitrary bytes: line reading at the buffer
// sizes the programs use, trimming into short destinations, the number and
// postal-code tests.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "quill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  std::vector<char> input(data, data + size);
  FILE *stream = fmemopen(input.data(), input.size(), "r");
  if (stream == NULL) return 0;
  int lineSize = 1 + data[0] % 130;
  std::vector<char> line(static_cast<size_t>(lineSize));
  while (fgets_wrapper(line.data(), lineSize, stream) != FGETS_END_OF_INPUT) {
    if (strlen(line.data()) >= static_cast<size_t>(lineSize)) __builtin_trap();
    char trimmed[32];
    libTrimWhiteSpace(trimmed, 1 + data[0] % 32, line.data());
    isNumeric(trimmed, '0');
    isNumeric(trimmed, '1');
    if (strlen(trimmed) == 6) funcTestPC(trimmed);
    funcToUpperCase(trimmed, static_cast<int>(strlen(trimmed)));
  }
  fclose(stream);
  return 0;
}
