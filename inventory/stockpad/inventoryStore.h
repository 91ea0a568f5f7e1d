/* SPDX-License-Identifier: MIT */
/* invData.dat: opened once at start-up, loaded into the key index, and
   appended to by the store step of the save key. */
#ifndef STOCKPAD_INVENTORY_STORE_H
#define STOCKPAD_INVENTORY_STORE_H

#include <stdio.h>

#include "inventoryFile.h"

/* Allocates the index, opens invData.dat for appending and reading (creating
   it when missing), loads and sorts the index. On failure prints the message
   on standard output and ends the process with its status. */
FILE *funcStartInventory(void);

/* Error 105: invData.dat could not be read. */
[[noreturn]] void funcEndInventoryReadError(void);

enum StoreResult {
  STORE_ADDED,         /* written, flushed and entered in the index (not yet sorted) */
  STORE_DUPLICATE,     /* the number is on file: nothing written */
  STORE_WRITE_FAILED,  /* the record could not be written, flushed or locked */
  STORE_READ_FAILED,   /* the records other runs appended could not be read */
  STORE_OUT_OF_MEMORY, /* the index cannot grow */
};

/* Stores invRec under an exclusive lock on file, so that runs on one file
   meet: the records that other runs appended since the last look are
   entered and the index sorted again (with its trace), then the duplicate
   check, the write of the record at the end of file (where its record
   number says it lies), flush and fdatasync, and the index entry. */
StoreResult funcStoreRecord(FILE *file);

#endif
