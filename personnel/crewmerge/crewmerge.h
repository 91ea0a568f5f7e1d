/* crewmerge: applies the sorted edited transactions to personnelMaster.dat. */
#ifndef CREWMERGE_H
#define CREWMERGE_H

#include <stdint.h>
#include <stdio.h>

/* The master file open for update from the end of the key load to the end
   of the run, and the number of its records. */
extern FILE *pMaster;
extern int numKeys;

/* Creates an absent master file, loads the key arrays, opens pMaster and
   returns the number of keys. */
int funcLoadPMKA(int32_t **keys, int32_t **recNos);

/* Position of the first of the numKeys keys equal to empNo, or -1. */
int funcSearchMFKeys(int32_t empNo, const int32_t *keys);

/* Reads the master record of empNo into rawRecord and g_pmStructRec and
   returns its position in the key arrays, or -1 when there is none. */
int funcFetchPMRec2PMStruct(unsigned char *rawRecord, int32_t empNo, const int32_t *keys, const int32_t *recNos);

/* Unpacks a 191-byte master record into g_pmStructRec. */
void funcCopyMasterBuf2MasterStruct(const unsigned char *buffer);

/* Reads edited transaction recNo into vptStructRec: '1', or '0' when it
   cannot be positioned to or read whole (vptStructRec is then unchanged). */
char funcFetchTransRec(FILE *editedFile, int32_t recNo, unsigned char *buffer);

/* Unpacks the eighteen fields of a 158-byte edited record into vptStructRec. */
void funcCopyTransBuf2TransStruct(const unsigned char *buffer);

/* Builds the master record for the transaction in vptStructRec ('a' add,
   'c' change, 'd' status change of the record rawRecord read from recNo) and
   writes it to pMaster. Returns 0; a write failure ends the run. */
int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *rawRecord);

/* Closes pMaster; a failure there is the write error of the latest write. */
void funcCloseMasterFile(void);

/* The whole run; returns the exit status. */
int funcMaintainMasterFile(void);

#endif
