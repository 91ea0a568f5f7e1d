/* invData.dat: opened once at start-up, loaded into the key index, and
   appended to by the store step of the save key. */
#ifndef STOCKPAD_INVENTORY_STORE_H
#define STOCKPAD_INVENTORY_STORE_H

#include <stdio.h>

#define INVENTORY_FILE_NAME "invData.dat"

#define OPEN_ERROR_MESSAGE "Error 103 - unable to open file %s."
#define READ_ERROR_MESSAGE \
  "\nError 105: There were errors encountered when reading file %s, the process is terminating abnormally\n"
#define WRITE_ERROR_MESSAGE \
  "\nError 101: Unable to write record to file %s, process is terminating abnormally . . .\n"
#define DUPLICATE_MESSAGE \
  "A record already exists with inventory number %d, record was not added to the masterfile."
#define RECORD_ADDED_MESSAGE "The record was added for inventory number:  %d. Hit 'enter' to continue"

enum {
  OPEN_ERROR_STATUS = 103,
  READ_ERROR_STATUS = 105,
  WRITE_ERROR_STATUS = 101,
  OUT_OF_MEMORY_STATUS = 1,
};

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
