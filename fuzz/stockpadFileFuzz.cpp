// SPDX-License-Identifier: MIT
// Any invData.dat through the start-up load and sort: every whole record is
// entered, the index ends sorted, and the search finds each number.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "inventoryIndex.h"
#include "inventoryStore.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  if (freopen("/dev/null", "w", stdout) == NULL) return 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  FILE *file = fmemopen((void *)data, size, "rb");
  if (file == NULL) return 0;
  if (!funcAllocIndex()) abort();
  int count = funcLoadIMKeys(file);
  fclose(file);
  if (count != (int)(size / INV_RECORD_SIZE)) __builtin_trap();
  funcSortIndex();
  for (int i = 0; i < count; i++) {
    if (i > 0 && g_arrInvNo[i - 1] > g_arrInvNo[i]) __builtin_trap();
    if (!binarySearch(g_arrInvNo[i])) __builtin_trap();
    if (funcLoadIntField(g_inventoryLayout, IF_INV_NO, data + (size_t)g_arrRecNo[i] * INV_RECORD_SIZE) != g_arrInvNo[i])
      __builtin_trap();
  }
  free(g_arrInvNo);
  free(g_arrRecNo);
  return 0;
}
