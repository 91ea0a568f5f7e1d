/* SPDX-License-Identifier: MIT */
/* The record file of an edit program written in large blocks, in step with
   its report: the records waiting in the block reach the file just before
   each block of the report reaches standard output, so the report never
   claims a record that is not in the file. When a record cannot be written,
   the report ends where a flush after every record would have ended it: the
   lines up to that record's processing, then the write error naming it.
   One writer per process: it takes over stdout. Header-only. */
#ifndef QUILL_RECORD_BLOCKS_H
#define QUILL_RECORD_BLOCKS_H

#include <errno.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <string.h>
#include <unistd.h>

#include "common/editReport.h"
#include "common/newOutputFile.h"
#include "common/reportStream.h"

enum { RECORD_BLOCK_SIZE = 1 << 20, RECORD_BLOCK_RECORDS = 8192, REPORT_BLOCK_SIZE = 1 << 16 };

struct RecordBlocks {
  int fd;            /* the record file */
  size_t recordSize; /* bytes of one record */
  int capacity;      /* records the block holds */
  unsigned char block[RECORD_BLOCK_SIZE];
  int pendingCount;                                         /* records waiting in block */
  int pendingNumbers[RECORD_BLOCK_RECORDS];                 /* their record numbers */
  unsigned long long pendingReportAt[RECORD_BLOCK_RECORDS]; /* report bytes printed before each was written */
  unsigned long long reportReceived;                        /* report bytes that left the stdio buffer */
  unsigned long long reportCut;                             /* report bytes from here on are dropped */
  int failedRecord; /* the first record that did not reach the file; 0 while none */
  char reportBuffer[REPORT_BLOCK_SIZE];
};

inline RecordBlocks g_recordBlocks;

/* Writes the waiting records to the file. Returns 1 when they all reached
   it; otherwise 0, with the first record that did not reach it noted (and
   every later write refused). */
static inline int funcFlushRecordBlock(void) {
  RecordBlocks *w = &g_recordBlocks;
  if (w->failedRecord != 0) return 0;
  const size_t total = (size_t)w->pendingCount * w->recordSize;
  size_t done = 0;
  while (done < total) {
    const ssize_t k = write(w->fd, w->block + done, total - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) break;
    done += (size_t)k;
  }
  if (done < total) {
    const int first = (int)(done / w->recordSize);
    w->failedRecord = w->pendingNumbers[first];
    w->reportCut = w->pendingReportAt[first];
  }
  w->pendingCount = 0;
  return w->failedRecord == 0;
}

/* Standard output's own write: the waiting records first, then the report
   bytes, none beyond a record that failed. A report that cannot be written
   fails the stream as a write of standard output would. */
static inline ssize_t funcWriteReportBlock(void *, const char *bytes, size_t size) {
  RecordBlocks *w = &g_recordBlocks;
  const unsigned long long start = w->reportReceived;
  w->reportReceived += size;
  funcFlushRecordBlock();
  size_t keep = size;
  if (start >= w->reportCut) {
    keep = 0;
  } else if (start + size > w->reportCut) {
    keep = (size_t)(w->reportCut - start);
  }
  size_t done = 0;
  while (done < keep) {
    const ssize_t k = write(STDOUT_FILENO, bytes + done, keep - done);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return 0;
    done += (size_t)k;
  }
  return (ssize_t)size;
}

/* Call first in main, before anything is printed: the report goes out in
   large blocks (a line at a time to a terminal) through the writer. */
static inline void funcStartRecordReport(void) {
  funcStartReport();
  g_recordBlocks.reportCut = ~0ULL;
  cookie_io_functions_t functions;
  memset(&functions, 0, sizeof functions);
  functions.write = funcWriteReportBlock;
  FILE *report = fopencookie(NULL, "w", functions);
  if (report == NULL) return; /* stdout stays as it is: every block goes out unchecked */
  if (isatty(STDOUT_FILENO)) {
    setvbuf(report, NULL, _IOLBF, 0);
  } else {
    setvbuf(report, g_recordBlocks.reportBuffer, _IOFBF, sizeof g_recordBlocks.reportBuffer);
  }
  stdout = report;
}

/* The records of recordSize bytes (1 to RECORD_BLOCK_SIZE) go to fd from now on. */
static inline void funcAttachRecordFile(int fd, size_t recordSize) {
  RecordBlocks *w = &g_recordBlocks;
  w->fd = fd;
  w->recordSize = recordSize;
  const size_t fitting = RECORD_BLOCK_SIZE / recordSize;
  w->capacity = fitting < RECORD_BLOCK_RECORDS ? (int)fitting : RECORD_BLOCK_RECORDS;
  w->pendingCount = 0;
  w->failedRecord = 0;
  w->reportCut = ~0ULL;
}

/* Hands record number recordNumber (recordSize bytes) to the file; call it
   where the record is written, before its valid-record line. Returns 1, or
   0 once a record has failed to reach the file (this one or an earlier one:
   see funcEndAtFailedRecord). */
static inline int funcAddRecord(const unsigned char *record, int recordNumber) {
  RecordBlocks *w = &g_recordBlocks;
  if (w->pendingCount == w->capacity) funcFlushRecordBlock();
  if (w->failedRecord != 0) return 0;
  memcpy(w->block + (size_t)w->pendingCount * w->recordSize, record, w->recordSize);
  w->pendingNumbers[w->pendingCount] = recordNumber;
  w->pendingReportAt[w->pendingCount] = w->reportReceived + __fpending(stdout);
  w->pendingCount++;
  return 1;
}

/* Ends the run after a record failed to reach the file: the report up to
   that record's processing, its write error, no output file, status 1. */
[[noreturn]] static inline void funcEndAtFailedRecord(NewOutputFile *output) {
  RecordBlocks *w = &g_recordBlocks;
  fflush(stdout); /* what was printed beyond the failed record is dropped */
  w->reportCut = ~0ULL;
  funcReportWriteError(w->failedRecord);
  funcDiscardNewOutput(output);
  funcExitReport(1);
}

#endif
