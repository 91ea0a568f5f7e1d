/* SPDX-License-Identifier: MIT */
/* The record file of an edit program written in large blocks, in step with
   its report: the records waiting in the block reach the file just before
   each block of the report reaches standard output, so the report never
   claims a record that is not in the file. When a record cannot be written,
   the report ends where a flush after every record would have ended it: the
   lines up to that record's processing, then the write error naming it.
   One writer per process. */
#ifndef QUILL_RECORD_BLOCKS_H
#define QUILL_RECORD_BLOCKS_H

#include <stddef.h>
#include <string.h>

/* Call first in main, before anything is printed: g_reportStream becomes
   the writer's stream, which sends the report to standard output in large
   blocks (a line at a time to a terminal). */
void funcStartRecordReport(void);

/* The report's block: larger than the processor's cache, and still cheaper
   than the more writes of smaller blocks (measured). */
enum { REPORT_BLOCK_SIZE = 1 << 20 };

/* The report held in a block of the writer's while standard output is no
   terminal: the report stream prints into it too, holding nothing itself. */
struct HeldReport {
  bool held;      /* the report is held here */
  size_t waiting; /* its bytes in block */
  char block[REPORT_BLOCK_SIZE];
};

inline HeldReport g_heldReport;

/* funcAddReportBytes where block has no room for them, or the report is
   not held. */
void funcAddReportBytesAfterBlock(const char *bytes, size_t size);

/* Room for size bytes at the end of the held block, to be written there
   and counted with funcCommitHeldReport; NULL where the report is not held
   or the block has not the room. */
static inline char *funcHeldReportRoom(size_t size) {
  HeldReport *r = &g_heldReport;
  return r->held && size <= sizeof r->block - r->waiting ? r->block + r->waiting : NULL;
}

/* Counts the size bytes written at funcHeldReportRoom's room as printed. */
static inline void funcCommitHeldReport(size_t size) { g_heldReport.waiting += size; }

/* Prints size bytes of the report: into the block without a call of the C
   stream, or on g_reportStream where the report is not held. */
static inline void funcAddReportBytes(const char *bytes, size_t size) {
  char *room = funcHeldReportRoom(size);
  if (room != NULL) {
    memcpy(room, bytes, size);
    funcCommitHeldReport(size);
    return;
  }
  funcAddReportBytesAfterBlock(bytes, size);
}

/* The records of recordSize bytes (1 to 1 MiB) go to fd from now on. */
void funcAttachRecordFile(int fd, size_t recordSize);

/* Hands record number recordNumber (recordSize bytes) to the file; call it
   where the record is written, before its valid-record line. Returns 1, or
   0 once a record has failed to reach the file (this one or an earlier one:
   see funcEndAtFailedRecord). */
int funcAddRecord(const unsigned char *record, int recordNumber);

/* Writes the waiting records to the file. Returns 1 when they all reached
   it; otherwise 0, with the first record that did not reach it noted (and
   every later write refused). */
int funcFlushRecordBlock(void);

/* The records handed over that have not been written yet. */
int funcRecordsWaiting(void);

/* The first record that did not reach the file; 0 while none. */
int funcFirstFailedRecord(void);

/* Ends the run after a record failed to reach the file: the report is cut
   after that record's processing, then the one fatal end with its write
   error (no output file, status 1). */
[[noreturn]] void funcEndAtFailedRecord(void);

#endif
