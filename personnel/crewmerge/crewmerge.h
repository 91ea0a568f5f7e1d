/* SPDX-License-Identifier: MIT */
/* crewmerge: applies the sorted edited transactions to personnelMaster.dat. */
#ifndef CREWMERGE_H
#define CREWMERGE_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <charconv>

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

/* Looks whether the key file and the edited file are still the files
   mapped; when one was cut or written to since, the records waiting are not
   written and the run ends with that file's read error: Error 101, or Error
   110 for the key in hand. */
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

/* --- the record write and the report (masterRecordWrite.cpp) --- */

/* The report goes out in blocks (a line at a time to a terminal); the
   master records that a block calls written reach the file just before it.
   Call before anything is reported. */
void funcStartMergeReport(void);

enum {
  MERGE_REPORT_BLOCK_SIZE = 1 << 20,
  MERGE_REPORT_LINE_ROOM = 256 /* room for the longest line, its number included */
};

/* The block being filled, and whether each line goes out as it ends. */
struct StructMergeReport {
  char block[MERGE_REPORT_BLOCK_SIZE];
  size_t used;
  bool byLine;
};
extern StructMergeReport g_mergeReport;

/* Writes the records the block calls written, then the block. */
void funcFlushMergeReport(void);

/* Makes room for one more line in the block. */
static inline void funcReportRoom(void) {
  if (sizeof g_mergeReport.block - g_mergeReport.used < MERGE_REPORT_LINE_ROOM) funcFlushMergeReport();
}

/* A line has ended: to a terminal it goes out now. */
static inline void funcReportLineEnded(void) {
  if (g_mergeReport.byLine) funcFlushMergeReport();
}

/* The longest decimal int32_t, "-2147483648". */
enum { INT32_DIGITS_ROOM = 11 };

/* Writes number in decimal at at (room for INT32_DIGITS_ROOM) and returns
   its end. Employee numbers of up to four digits take the short way. */
static inline char *funcFormatNumber(char *at, int32_t number) {
  static const char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  if (number < 0 || number >= 10000) return std::to_chars(at, at + INT32_DIGITS_ROOM, number).ptr;
  const unsigned n = (unsigned)number;
  if (n < 10) {
    *at = (char)('0' + n);
    return at + 1;
  }
  if (n < 100) {
    memcpy(at, pairs + 2 * n, 2);
    return at + 2;
  }
  if (n < 1000) {
    *at = (char)('0' + n / 100);
    memcpy(at + 1, pairs + 2 * (n % 100), 2);
    return at + 3;
  }
  memcpy(at, pairs + 2 * (n / 100), 2);
  memcpy(at + 2, pairs + 2 * (n % 100), 2);
  return at + 4;
}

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
  if (length - 2 + INT32_DIGITS_ROOM > MERGE_REPORT_LINE_ROOM) throw "a report line longer than its room";
  return NumberLine{text, at, length - at - 2};
}

/* Appends text (a line no longer than its room) to the report. */
template <size_t N> static inline void funcReportText(const char (&text)[N]) {
  static_assert(N - 1 <= MERGE_REPORT_LINE_ROOM, "a report line longer than its room");
  funcReportRoom();
  memcpy(g_mergeReport.block + g_mergeReport.used, text, N - 1);
  g_mergeReport.used += N - 1;
  funcReportLineEnded();
}

/* Appends line with number in place of its "%d" to the report. Inlined, so
   that each line's pieces are copied as constants. */
__attribute__((always_inline)) static inline void funcReportNumber(NumberLine line, int32_t number) {
  funcReportRoom();
  char *at = g_mergeReport.block + g_mergeReport.used;
  memcpy(at, line.text, line.before);
  at = funcFormatNumber(at + line.before, number);
  memcpy(at, line.text + line.before + 2, line.after);
  g_mergeReport.used = (size_t)(at + line.after - g_mergeReport.block);
  funcReportLineEnded();
}

/* Builds master record recNo in the master in memory for the file and
   reports it: 'a' adds the record of transaction, 'c' merges transaction
   into it, 'd' makes it inactive (transaction unused). Returns 0; a record
   that cannot reach the file ends the run. */
int funcStruct2buf2MasterFile(char code, int32_t recNo, const unsigned char *transaction);

/* The records waiting are not to be written: the report is cut before the
   first line that calls one of them written. */
void funcDropWaitingRecords(void);

/* Writes the records still waiting, makes the run's writes durable, closes
   pMaster and writes the rest of the report; a failure there is the write
   error of the latest record written. */
void funcCloseMasterFile(void);

#endif
