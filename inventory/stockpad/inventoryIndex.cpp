/* SPDX-License-Identifier: MIT */
#include "inventoryIndex.h"

#include <stdint.h>
#include <stdlib.h>

#include <algorithm>

#include "common/growableArray.h"
#include "inventoryFile.h"
#include "quill.h"

// Holds the key index as two parallel arrays, in which one position of both describes one record.
// Loading and appending put entries at the end without sorting, so a sort must follow before
// binarySearch or funcCheckDup can be relied on. The lookups compare inventory numbers only.
int *g_arrInvNo = NULL;
int *g_arrRecNo = NULL;
int g_numElements = 0;

int funcAllocIndex(void) {
  g_arrInvNo = funcAllocKeyArray<int>();
  g_arrRecNo = funcAllocKeyArray<int>();
  g_numElements = 0;
  return g_arrInvNo != NULL && g_arrRecNo != NULL;
}

int funcAddIndexEntry(int invNo, int recNo) {
  if (!funcGrowKeyArray(&g_arrInvNo, g_numElements) || !funcGrowKeyArray(&g_arrRecNo, g_numElements)) return 0;
  g_arrInvNo[g_numElements] = invNo;
  g_arrRecNo[g_numElements] = recNo;
  g_numElements++;
  return 1;
}

int funcLoadIMKeys(FILE *file) {
  unsigned char record[INV_RECORD_SIZE];
  g_numElements = 0;
  while (fread(record, INV_RECORD_SIZE, 1, file) == 1) {
    // The count before the append is the record number, so numbering starts at 0.
    if (!funcAddIndexEntry(funcLoadIntField(g_inventoryLayout, IF_INV_NO, record), g_numElements))
      return LOAD_OUT_OF_MEMORY;
  }
  // A short fread ends the loop at end of file and on an error alike; ferror tells them apart.
  if (ferror(file)) return LOAD_READ_ERROR;
  return g_numElements;
}

int funcSortIndex(void) {
  static const char *const typeNames[] = {"int", "int"};
  if (g_numElements <= 1) return 0;
  funcSortKeys(g_numElements, 1, typeNames, 2, g_arrInvNo, g_arrRecNo);
  fflush(stdout);
  return 1;
}

/* Equal inventory numbers keep file order: their record numbers ascend, so
   one key of number and record number sorts the index as the stable sort
   does. */
int funcSortIndexQuietly(void) {
  // Here 1 means success, while funcSortIndex returns 0 for the same case because no trace was
  // written.
  if (g_numElements <= 1) return 1;
  uint64_t *keys = (uint64_t *)malloc((size_t)g_numElements * sizeof *keys);
  if (keys == NULL) return 0;
  // Flipping the sign bit makes unsigned order follow signed order: -1 becomes 0x7FFFFFFF and 0
  // becomes 0x80000000.
  for (int i = 0; i < g_numElements; i++)
    keys[i] = (uint64_t)((uint32_t)g_arrInvNo[i] ^ 0x80000000u) << 32 | (uint32_t)g_arrRecNo[i];
  std::sort(keys, keys + g_numElements);
  for (int i = 0; i < g_numElements; i++) {
    g_arrInvNo[i] = (int)((uint32_t)(keys[i] >> 32) ^ 0x80000000u);
    g_arrRecNo[i] = (int)(uint32_t)keys[i];
  }
  free(keys);
  return 1;
}

// An empty index gives hi = -1, so the loop is skipped.
int binarySearch(int x) {
  int lo = 0;
  int hi = g_numElements - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (g_arrInvNo[mid] == x) return 1;
    if (x > g_arrInvNo[mid])
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return 0;
}

int funcCheckDup(int invNo) { return binarySearch(invNo); }
