/* SPDX-License-Identifier: MIT */
/* crewkeys: the sorted key file transSK.dat over editedPersonnelTrans.dat. */
#ifndef CREWKEYS_H
#define CREWKEYS_H

#include <stdint.h>

/* The keys of the edited records, one element per record in each array. */
struct TransKeyArrays {
  char *codes;
  int32_t *empNos;
  int32_t *recNos;
  int count;
};

/* Reads the key of every whole record of the edited file (open for reading
   at fd, the arrays new) into keys, a block of records at a time. Returns 1
   at the end of the file, 0 on a read error. */
int funcLoadTransKeys(int editedFd, TransKeyArrays *keys);

/* Writes the keys to the file open for writing at fd in array order.
   Returns -1 when all were written, otherwise the position of the first key
   that did not reach the file. */
int funcWriteKeyFile(int keyFd, const TransKeyArrays *keys);

/* The whole run; returns the exit status. */
int funcBuildSortedKeyFile(void);

#endif
