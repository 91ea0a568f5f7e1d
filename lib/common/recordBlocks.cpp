/* SPDX-License-Identifier: MIT */
#include "common/recordBlocks.h"

#include <stdio.h>
#include <stdio_ext.h>
#include <string.h>
#include <unistd.h>

#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/reportStream.h"
#include "common/writeAll.h"

enum { RECORD_BLOCK_SIZE = 1 << 20, RECORD_BLOCK_RECORDS = 8192, REPORT_BLOCK_SIZE = 1 << 20 };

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

static RecordBlocks g_recordBlocks;

int funcFlushRecordBlock(void) {
  RecordBlocks *w = &g_recordBlocks;
  if (w->failedRecord != 0) return 0;
  const size_t total = (size_t)w->pendingCount * w->recordSize;
  const size_t done = funcWriteAll(w->fd, w->block, total);
  if (done < total) {
    const int first = (int)(done / w->recordSize);
    w->failedRecord = w->pendingNumbers[first];
    w->reportCut = w->pendingReportAt[first];
  }
  w->pendingCount = 0;
  return w->failedRecord == 0;
}

/* The report stream's write: the waiting records first, then the report
   bytes to standard output, none beyond a record that failed. A report that
   cannot be written fails the stream as a write of standard output would. */
static ssize_t funcWriteReportBlock(void *, const char *bytes, size_t size) {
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
  return funcWriteAll(STDOUT_FILENO, bytes, keep) == keep ? (ssize_t)size : 0;
}

void funcStartRecordReport(void) {
  funcStartReport();
  g_recordBlocks.reportCut = ~0ULL;
  cookie_io_functions_t functions;
  memset(&functions, 0, sizeof functions);
  functions.write = funcWriteReportBlock;
  FILE *report = fopencookie(NULL, "w", functions);
  if (report == NULL) return; /* the report stays on stdout: every block goes out unchecked */
  if (isatty(STDOUT_FILENO)) {
    setvbuf(report, NULL, _IOLBF, 0);
  } else {
    setvbuf(report, g_recordBlocks.reportBuffer, _IOFBF, sizeof g_recordBlocks.reportBuffer);
  }
  g_reportStream = report;
}

void funcAttachRecordFile(int fd, size_t recordSize) {
  RecordBlocks *w = &g_recordBlocks;
  w->fd = fd;
  w->recordSize = recordSize;
  const size_t fitting = RECORD_BLOCK_SIZE / recordSize;
  w->capacity = fitting < RECORD_BLOCK_RECORDS ? (int)fitting : RECORD_BLOCK_RECORDS;
  w->pendingCount = 0;
  w->failedRecord = 0;
  w->reportCut = ~0ULL;
}

int funcAddRecord(const unsigned char *record, int recordNumber) {
  RecordBlocks *w = &g_recordBlocks;
  if (w->pendingCount == w->capacity) funcFlushRecordBlock();
  if (w->failedRecord != 0) return 0;
  memcpy(w->block + (size_t)w->pendingCount * w->recordSize, record, w->recordSize);
  w->pendingNumbers[w->pendingCount] = recordNumber;
  w->pendingReportAt[w->pendingCount] = w->reportReceived + __fpending(g_reportStream);
  w->pendingCount++;
  return 1;
}

int funcRecordsWaiting(void) { return g_recordBlocks.pendingCount; }

int funcFirstFailedRecord(void) { return g_recordBlocks.failedRecord; }

void funcEndAtFailedRecord(void) {
  RecordBlocks *w = &g_recordBlocks;
  fflush(g_reportStream); /* what was printed beyond the failed record is dropped */
  w->reportCut = ~0ULL;
  funcFatalEnd(1, RECORD_WRITE_ERROR_FORMAT, w->failedRecord);
}
