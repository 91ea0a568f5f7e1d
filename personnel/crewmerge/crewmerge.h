/* SPDX-License-Identifier: MIT */
/* crewmerge: applies the sorted edited transactions to personnelMaster.dat. */
#ifndef CREWMERGE_H
#define CREWMERGE_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "common/reportBlock.h"
#include "common/reportLine.h"
#include "fileImage.h"
#include "personnelRecords.h"

/* --- the run (maintenanceRun.cpp) --- */

/* The whole run; returns the exit status. */
int funcMaintainMasterFile(void);

/* The transaction fields of an edited record, which a master record holds
   at the same offsets. */
constexpr size_t TRANSACTION_BYTES = (size_t)g_editedTransLayout[TF_EDIT_TIME].offset;

/* Copies the transaction fields of edited record recNo into transaction:
   '1', or '0' when the file holds no such whole record. */
char funcFetchTransRec(const StructFileImage *editedFile, int32_t recNo, unsigned char *transaction);

/* Whether the key file or the edited file was cut or written to since it
   was mapped. */
bool funcInputsChanged(void);

/* Ends the run with the read error of the input that changed: Error 101,
   or Error 110 for the key in hand. */
[[noreturn]] void funcEndInputsChanged(void);

/* When an input changed, the records waiting are not written and the run
   ends with its error. */
void funcEndIfInputsChanged(void);

/* --- the master in memory (masterImage.cpp) --- */

/* The master file open for update and locked from the key load to the end
   of the run, and the number of its records. */
extern FILE *pMaster;
extern int numKeys;

/* Opens and locks the master, creates it when absent, reads it into memory,
   loads the key arrays and returns the number of keys. */
int funcLoadPMKA(int32_t **keys, int32_t **recNos);

/* Record recNo of the master in memory, or NULL beyond its end. */
const unsigned char *funcMasterRecordAt(int32_t recNo);

/* Finds the master record of empNo: its position in the key arrays, with
 *record pointing at it in the master in memory, or -1 when there is none. */
int funcFetchPMRec2PMStruct(int32_t empNo, const int32_t *recNos, const unsigned char **record);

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

/* --- the report's lines (reportBlock.h) --- */

/* Room for the longest line, its number included. */
enum { MERGE_LINE_ROOM = 256 };

/* The longest decimal int32_t, "-2147483648". */
enum { INT32_DIGITS_ROOM = 11 };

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
  if (length - 2 + INT32_DIGITS_ROOM > MERGE_LINE_ROOM) throw "a report line longer than its room";
  return NumberLine{text, at, length - at - 2};
}

/* Reports line with number in place of its "%d". Inlined, so that each
   line's pieces are copied as constants. */
__attribute__((always_inline)) static inline void funcReportNumber(NumberLine line, int32_t number) {
  /* the digits end in the middle: they are copied as a whole room's worth,
     a move of constant size, and the line's rest is written over the bytes
     after them */
  char digits[2 * INT32_DIGITS_ROOM] = {};
  char *const digitsEnd = digits + INT32_DIGITS_ROOM;
  char *first = funcDigitsBefore(digitsEnd, number < 0 ? (unsigned long long)-(int64_t)number : (unsigned)number);
  if (number < 0) *--first = '-';
  const size_t length = (size_t)(digitsEnd - first);
  char *const start = funcReportRoom(MERGE_LINE_ROOM);
  memcpy(start, line.text, line.before);
  memcpy(start + line.before, first, INT32_DIGITS_ROOM);
  memcpy(start + line.before + length, line.text + line.before + 2, line.after);
  funcCommitReport(line.before + length + line.after);
}

/* --- the record write (masterRecordWrite.cpp) --- */

/* The master records that the report's lines name are written by the
   report block's claim writer: call before anything is reported. */
void funcStartMasterWrites(void);

/* Builds master record recNo in the master in memory for the file and
   reports it: 'a' adds the record of transaction, 'c' merges transaction
   into it, 'd' makes it inactive (transaction unused). Returns 0; a record
   that cannot reach the file ends the run. */
int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *transaction);

/* The records waiting are not to be written: the report is cut before the
   first line that claims one of them. */
void funcDropWaitingRecords(void);

/* Writes the records still waiting, makes the run's writes durable and
   closes pMaster; a failure there is the write error of the latest record
   written. The rest of the report follows when the run ends. */
void funcCloseMasterFile(void);

#endif
