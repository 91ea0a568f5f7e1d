#include "inventoryStore.h"

#include <unistd.h>

#include "common/fatalEnd.h"
#include "common/recordWrite.h"
#include "inventoryIndex.h"
#include "inventoryRecord.h"

FILE *funcStartInventory(void) {
  if (!funcAllocIndex()) funcEndOutOfKeyMemory();
  FILE *file = fopen(INVENTORY_FILE_NAME, "ab+");
  if (file == NULL) funcFatalEnd(103, "Error 103 - unable to open file %s.", INVENTORY_FILE_NAME);
  switch (funcLoadIMKeys(file)) {
    case LOAD_READ_ERROR:
      funcFatalEnd(105,
                   "\nError 105: There were errors encountered when reading file %s, the process is terminating "
                   "abnormally\n",
                   INVENTORY_FILE_NAME);
    case LOAD_OUT_OF_MEMORY: funcEndOutOfKeyMemory();
  }
  funcSortIndex();
  return file;
}

/* A record cut short at the end of the file (an earlier failed write) is
   dropped, so that the next record starts at its record number times 42. */
static int funcDropPartialRecord(FILE *file) {
  if (fseek(file, 0, SEEK_END) != 0) return 0;
  long end = ftell(file);
  if (end < 0) return 0;
  long remainder = end % INV_RECORD_SIZE;
  return remainder == 0 || ftruncate(fileno(file), end - remainder) == 0;
}

StoreResult funcStoreRecord(FILE *file) {
  if (funcCheckDup(invRec.invNo)) return STORE_DUPLICATE;
  unsigned char recordBuf[INV_RECORD_SIZE];
  funcBuildRecord(recordBuf);
  if (!funcDropPartialRecord(file) || !funcWriteRecordThrough(file, recordBuf, sizeof recordBuf))
    return STORE_WRITE_FAILED;
  if (!funcAddIndexEntry(invRec.invNo, g_numElements)) return STORE_OUT_OF_MEMORY;
  return STORE_ADDED;
}
