/* SPDX-License-Identifier: MIT */
/* crewmerge: applies the sorted edited transactions to personnelMaster.dat. */
#ifndef CREWMERGE_H
#define CREWMERGE_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "fileImage.h"

/* The master file open for update and locked from the key load to the end
   of the run, and the number of its records. */
extern FILE *pMaster;
extern int numKeys;

/* Makes room for size bytes; the run ends when memory cannot be had. */
void funcReserveFileImage(StructFileImage *image, size_t size);

/* Reads file from its current position to its end into image, reusing the
   image's memory: 1 at the end of the file, 0 on a read error; the run ends
   when memory cannot be had. */
int funcReadWholeFile(FILE *file, StructFileImage *image);

/* Opens personnelMaster.dat for the run and locks it exclusively (waiting,
   with one line on standard error, while another run holds it). A file that
   is absent is created, never truncated (*absent); an existing one is opened
   for update, or for reading only when it may not be (*writable false).
   Error 118 when it cannot be created, Error 103 when it cannot be opened. */
FILE *funcOpenMasterForRun(bool *absent, bool *writable);

/* Opens and locks the master, creates it when absent, reads it into memory,
   loads the key arrays and returns the number of keys. */
int funcLoadPMKA(int32_t **keys, int32_t **recNos);

/* Indexes the first count keys by employee number (after the load), and one
   added key at position. */
void funcIndexMasterKeys(const int32_t *keys, int count);
void funcIndexAddedKey(int32_t empNo, int position);

/* Position of the first of the numKeys keys equal to empNo, or -1. */
int funcSearchMFKeys(int32_t empNo);

/* Copies the master record of empNo into rawRecord and g_pmStructRec and
   returns its position in the key arrays, or -1 when there is none. */
int funcFetchPMRec2PMStruct(unsigned char *rawRecord, int32_t empNo, const int32_t *recNos);

/* Keeps the master in memory equal to the file after record recNo was
   written. */
void funcStoreImageRecord(int32_t recNo, const unsigned char *record);

/* Unpacks a 191-byte master record into g_pmStructRec. */
void funcCopyMasterBuf2MasterStruct(const unsigned char *buffer);

/* Unpacks edited transaction recNo into vptStructRec: '1', or '0' when the
   file holds no such whole record (vptStructRec is then unchanged). */
char funcFetchTransRec(const StructFileImage *editedFile, int32_t recNo);

/* Unpacks the eighteen fields of a 158-byte edited record into vptStructRec. */
void funcCopyTransBuf2TransStruct(const unsigned char *buffer);

/* Builds the master record for the transaction in vptStructRec ('a' add,
   'c' change, 'd' status change of the record rawRecord read from recNo) and
   writes it to pMaster. Returns 0; a write failure ends the run. */
int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *rawRecord);

/* Makes the run's writes durable and closes pMaster; a failure there is the
   write error of the latest write. */
void funcCloseMasterFile(void);

/* The whole run; returns the exit status. */
int funcMaintainMasterFile(void);

#endif
