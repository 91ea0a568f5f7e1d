/* SPDX-License-Identifier: MIT */
/* invData.dat and the item being entered: the file opened at start-up (and
   again by a save that finds it replaced under its name), loaded into the
   key index, and appended to by the store step of the save key. This room
   decides when the index is sorted: at start-up, when a save finds records
   other sessions appended, and after each record it adds. */
#ifndef STOCKPAD_INVENTORY_STORE_H
#define STOCKPAD_INVENTORY_STORE_H

#include <stdio.h>

#include "inventoryFile.h"

/* The item being entered: filled by the checks of the save key, stored by
   funcStoreRecord. */
extern InventoryRecord invRec;

/* Writes the file record of invRec into buffer (INV_RECORD_SIZE bytes). */
int funcBuildRecord(unsigned char *buffer);

/* Allocates the index, opens invData.dat for appending and reading (creating
   it when missing), loads and sorts the index (the sort's trace on standard
   output). On failure prints the message on standard output and ends the
   process with its status. */
FILE *funcStartInventory(void);

/* Notes file as the index is about to hold it (its size, modification and
   change times), so that a save reads it again only once it changed. */
void funcNoteFileIndexed(FILE *file);

/* Error 105: invData.dat could not be read. */
[[noreturn]] void funcEndInventoryReadError(void);

/* Error 103: invData.dat could not be opened. */
[[noreturn]] void funcEndInventoryOpenError(void);

enum StoreResult {
  STORE_ADDED,         /* written, synced, entered in the index and sorted */
  STORE_DUPLICATE,     /* the number is on file: nothing written */
  STORE_WRITE_FAILED,  /* the record could not be written, flushed or locked */
  STORE_READ_FAILED,   /* the records on file could not be read */
  STORE_OUT_OF_MEMORY, /* the index cannot grow */
  STORE_FILE_GONE,     /* no file is named invData.dat any more */
  STORE_OPEN_FAILED,   /* the file now named invData.dat cannot be opened */
};

/* What the form shows while a save runs; any of them may be NULL. */
struct StoreNotices {
  void (*waiting)(void); /* the lock is not had within a moment: the save waits on */
  void (*added)(void);   /* the record is on disk; the index is sorted after it */
  void (*traced)(void);  /* the sort wrote its trace to standard output */
};

/* Stores invRec under an exclusive lock on file, so that runs on one file
   meet. When the lock is not had within a moment, notices->waiting is called
   once before the wait goes on. Under the lock, a file that is no longer the
   one named invData.dat (replaced under its name) is given up for the one
   the name stands for now. When the file is not as this session last saw
   it (after its own last write or its last load: size, modification or
   change time differ), it is read whole: when it still begins with the
   records indexed, the ones other sessions appended are entered and the
   index sorted again with its trace; otherwise (replaced, rewritten in
   place, cut) the index is loaded anew from it without a trace. Then the
   duplicate check, the write of the record at the end of file (where its
   record number says it lies), flush and fdatasync, and the index entry;
   the lock is given back, notices->added is called and the index sorted
   with its trace. After any result but STORE_ADDED and STORE_DUPLICATE the
   run ends: file may be closed. */
StoreResult funcStoreRecord(FILE *file, const StoreNotices *notices);

#endif
