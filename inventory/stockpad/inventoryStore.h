/* SPDX-License-Identifier: MIT */
/* invData.dat: opened at start-up (and again by a save that finds it
   replaced under its name), loaded into the key index, and appended to by
   the store step of the save key. */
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

/* Error 103: invData.dat could not be opened. */
[[noreturn]] void funcEndInventoryOpenError(void);

enum StoreResult {
  STORE_ADDED,         /* written, flushed and entered in the index (not yet sorted) */
  STORE_DUPLICATE,     /* the number is on file: nothing written */
  STORE_WRITE_FAILED,  /* the record could not be written, flushed or locked */
  STORE_READ_FAILED,   /* the records on file could not be read */
  STORE_OUT_OF_MEMORY, /* the index cannot grow */
  STORE_FILE_GONE,     /* no file is named invData.dat any more */
  STORE_OPEN_FAILED,   /* the file now named invData.dat cannot be opened */
};

/* Stores invRec under an exclusive lock on file, so that runs on one file
   meet. When the lock is not had within a moment, showWaiting (if not NULL)
   is called once before the wait goes on. Under the lock, a file that is no
   longer the one named invData.dat (replaced under its name) is given up
   for the one the name stands for now, and the index is loaded anew from it
   without a trace; so is a file cut shorter than the index. Otherwise the
   records that other runs appended since the last look are entered and the
   index sorted again (with its trace). Then the duplicate check, the write
   of the record at the end of file (where its record number says it lies),
   flush and fdatasync, and the index entry. After any result but
   STORE_ADDED and STORE_DUPLICATE the run ends: file may be closed. */
StoreResult funcStoreRecord(FILE *file, void (*showWaiting)(void));

#endif
