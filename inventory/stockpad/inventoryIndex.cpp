#include "inventoryIndex.h"

#include "inventoryRecord.h"
#include "quill.h"
#include "common/growableArray.h"

int *g_arrInvNo = NULL;
int *g_arrRecNo = NULL;
int g_numElements = 0;

/* Makes room for entry index in one array (see funcGrowKeyArray). */
static int funcGrowIndexArray(int **array, int index) {
  void *memory = *array;
  if (!funcGrowKeyArray(&memory, sizeof(int), index)) return 0;
  *array = (int *)memory;
  return 1;
}

int funcAllocIndex(void) {
  g_arrInvNo = (int *)funcAllocKeyArray(sizeof(int));
  g_arrRecNo = (int *)funcAllocKeyArray(sizeof(int));
  g_numElements = 0;
  return g_arrInvNo != NULL && g_arrRecNo != NULL;
}

int funcAddIndexEntry(int invNo, int recNo) {
  if (!funcGrowIndexArray(&g_arrInvNo, g_numElements) || !funcGrowIndexArray(&g_arrRecNo, g_numElements))
    return 0;
  g_arrInvNo[g_numElements] = invNo;
  g_arrRecNo[g_numElements] = recNo;
  g_numElements++;
  return 1;
}

int funcLoadIMKeys(FILE *file) {
  unsigned char record[INV_RECORD_SIZE];
  g_numElements = 0;
  while (fread(record, INV_RECORD_SIZE, 1, file) == 1) {
    if (!funcAddIndexEntry(funcLoadIntField(g_inventoryLayout, IF_INV_NO, record), g_numElements)) return LOAD_OUT_OF_MEMORY;
  }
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

int funcCheckDup(int invNo) {
  return binarySearch(invNo);
}
