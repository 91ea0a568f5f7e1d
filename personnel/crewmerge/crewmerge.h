/* SPDX-License-Identifier: MIT */
/* crewmerge: applies the sorted edited transactions to personnelMaster.dat. */
#ifndef CREWMERGE_H
#define CREWMERGE_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "fileImage.h"

/* --- the run (maintenanceRun.cpp) --- */

/* The whole run; returns the exit status. */
int funcMaintainMasterFile(void);

/* Unpacks edited transaction recNo into vptStructRec: '1', or '0' when the
   file holds no such whole record (vptStructRec is then unchanged). */
char funcFetchTransRec(const StructFileImage *editedFile, int32_t recNo);

/* Unpacks the eighteen fields of a 158-byte edited record into vptStructRec. */
void funcCopyTransBuf2TransStruct(const unsigned char *buffer);

/* --- the master in memory (masterImage.cpp) --- */

/* The master file open for update and locked from the key load to the end
   of the run, and the number of its records. */
extern FILE *pMaster;
extern int numKeys;

/* Opens and locks the master, creates it when absent, reads it into memory,
   loads the key arrays and returns the number of keys. */
int funcLoadPMKA(int32_t **keys, int32_t **recNos);

/* Copies the master record of empNo into rawRecord and g_pmStructRec and
   returns its position in the key arrays, or -1 when there is none. */
int funcFetchPMRec2PMStruct(unsigned char *rawRecord, int32_t empNo, const int32_t *recNos);

/* Unpacks a 191-byte master record into g_pmStructRec. */
void funcCopyMasterBuf2MasterStruct(const unsigned char *buffer);

/* Record recNo of the master in memory, made room for when it is the next
   one after the last. */
unsigned char *funcMasterImageRecord(int32_t recNo);

/* --- its index (masterIndex.cpp) --- */

/* Indexes the first count keys by employee number (after the load), and one
   added key at position. */
void funcIndexMasterKeys(const int32_t *keys, int count);
void funcIndexAddedKey(int32_t empNo, int position);

/* Position of the first of the numKeys keys equal to empNo, or -1. */
int funcSearchMFKeys(int32_t empNo);

/* --- the record write and the report (masterRecordWrite.cpp) --- */

/* The report goes out in blocks (a line at a time to a terminal); the
   master records that a block calls written reach the file just before it.
   Call before anything is reported. */
void funcStartMergeReport(void);

/* A report line with one "%d", split at the number when compiled. */
struct NumberLine {
  const char *text;
  size_t before, after; /* bytes before and after the "%d" */
};
consteval NumberLine funcNumberLine(const char *text) {
  size_t at = 0;
  while (!(text[at] == '%' && text[at + 1] == 'd')) at++;
  size_t length = at + 2;
  while (text[length] != '\0') length++;
  return NumberLine{text, at, length - at - 2};
}

/* Appends text, or line with number in place of its "%d", to the report. */
void funcReportText(const char *text);
void funcReportNumber(NumberLine line, int32_t number);

/* Builds the master record for the transaction in vptStructRec ('a' add,
   'c' change, 'd' status change of the record rawRecord read from recNo),
   stores it in the master in memory for the file and reports it. Returns 0;
   a record that cannot reach the file ends the run. */
int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *rawRecord);

/* Writes the records still waiting, makes the run's writes durable, closes
   pMaster and writes the rest of the report; a failure there is the write
   error of the latest record written. */
void funcCloseMasterFile(void);

#endif
