/* crewkeys: the sorted key file transSK.dat over editedPersonnelTrans.dat. */
#ifndef CREWKEYS_H
#define CREWKEYS_H

#include <stdint.h>
#include <stdio.h>

/* The keys of the edited records, one element per record in each array. */
struct TransKeyArrays {
  char *codes;
  int32_t *empNos;
  int32_t *recNos;
  int count;
};

/* Writes one 9-byte key record; returns the number of items written (1 or 0). */
int funcWriteKeyRec(FILE *keyFile, char transCode, int32_t empNo, int32_t recNo);

/* Reads the key of every whole record of the edited file into keys. Returns
   1 at the end of the file, 0 on a read error. */
int funcLoadTransKeys(FILE *editedFile, TransKeyArrays *keys);

/* Writes the keys to keyFile in array order and makes sure they reach it.
   Returns -1 when all were written, otherwise the position of the first key
   that may not have reached the file. */
int funcWriteKeyFile(FILE *keyFile, const TransKeyArrays *keys);

/* The whole run; returns the exit status. */
int funcBuildSortedKeyFile(void);

#endif
