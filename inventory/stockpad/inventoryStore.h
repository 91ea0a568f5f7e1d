/* invData.dat: opened once at start-up, loaded into the key index, and
   appended to by the store step of the save key. */
#ifndef STOCKPAD_INVENTORY_STORE_H
#define STOCKPAD_INVENTORY_STORE_H

#include <stdio.h>

#define INVENTORY_FILE_NAME "invData.dat"

/* Allocates the index, opens invData.dat for appending and reading (creating
   it when missing), loads and sorts the index. On failure prints the message
   on standard output and ends the process with its status. */
FILE *funcStartInventory(void);

enum StoreResult {
  STORE_ADDED,         /* written, flushed and entered in the index (not yet sorted) */
  STORE_DUPLICATE,     /* the number is on file: nothing written */
  STORE_WRITE_FAILED,  /* the record could not be written or flushed */
  STORE_OUT_OF_MEMORY, /* written, but the index cannot grow */
};

/* Stores invRec: duplicate check, write of its record at the end of file
   (where its record number says it lies), flush, index entry. */
StoreResult funcStoreRecord(FILE *file);

#endif
