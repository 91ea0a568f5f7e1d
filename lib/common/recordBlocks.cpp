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

enum { RECORD_BLOCK_SIZE = 1 << 20, RECORD_BLOCK_RECORDS = 8192 };

struct RecordBlocks {
  int fd;            /* the record file */
  size_t recordSize; /* bytes of one record */
  int capacity;      /* records the block holds */
  unsigned char block[RECORD_BLOCK_SIZE];
  int pendingCount;                                         /* records waiting in block */
  int pendingNumbers[RECORD_BLOCK_RECORDS];                 /* their record numbers */
  unsigned long long pendingReportAt[RECORD_BLOCK_RECORDS]; /* report bytes printed before each was written */
  unsigned long long reportReceived;                        /* report bytes sent on to standard output */
  unsigned long long reportCut;                             /* report bytes from here on are dropped */
  int failedRecord; /* the first record that did not reach the file; 0 while none */
  bool reportLost;  /* a block of the report could not be written */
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

/* The waiting records first, then the report bytes to standard output, none
   beyond a record that failed: 1 when the bytes kept were written. */
static int funcSendReport(const char *bytes, size_t size) {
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
  return funcWriteAll(STDOUT_FILENO, bytes, keep) == keep;
}

/* Sends the report block on; 1 unless a block of the report was lost. */
static int funcSendReportBlock(void) {
  HeldReport *r = &g_heldReport;
  if (r->waiting > 0 && !funcSendReport(r->block, r->waiting)) g_recordBlocks.reportLost = true;
  r->waiting = 0;
  return !g_recordBlocks.reportLost;
}

void funcAddReportBytesAfterBlock(const char *bytes, size_t size) {
  HeldReport *r = &g_heldReport;
  if (!r->held) {
    fwrite_unlocked(bytes, 1, size, g_reportStream);
    return;
  }
  funcSendReportBlock();
  if (size > sizeof r->block) {
    if (!funcSendReport(bytes, size)) g_recordBlocks.reportLost = true;
    return;
  }
  memcpy(r->block, bytes, size);
  r->waiting = size;
}

/* The report stream's write where the report is held: what the C stream
   prints joins the block. Where it is not (a terminal), the line the C
   stream hands over goes out at once. A report that cannot be written fails
   the stream as a write of standard output would. */
static ssize_t funcWriteReportStream(void *, const char *bytes, size_t size) {
  if (g_heldReport.held) {
    funcAddReportBytes(bytes, size);
    return (ssize_t)size;
  }
  return funcSendReport(bytes, size) ? (ssize_t)size : 0;
}

void funcStartRecordReport(void) {
  funcStartReport();
  RecordBlocks *w = &g_recordBlocks;
  w->reportCut = ~0ULL;
  cookie_io_functions_t functions;
  memset(&functions, 0, sizeof functions);
  functions.write = funcWriteReportStream;
  FILE *report = fopencookie(NULL, "w", functions);
  if (report == NULL) return; /* the report stays on stdout: every block goes out unchecked */
  if (isatty(STDOUT_FILENO)) {
    setvbuf(report, NULL, _IOLBF, 0);
  } else {
    setvbuf(report, NULL, _IONBF, 0);
    g_heldReport.held = true;
    g_sendHeldReport = funcSendReportBlock;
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
  const size_t reportWaiting = g_heldReport.held ? g_heldReport.waiting : __fpending(g_reportStream);
  w->pendingReportAt[w->pendingCount] = w->reportReceived + reportWaiting;
  w->pendingCount++;
  return 1;
}

int funcRecordsWaiting(void) { return g_recordBlocks.pendingCount; }

int funcFirstFailedRecord(void) { return g_recordBlocks.failedRecord; }

void funcEndAtFailedRecord(void) {
  RecordBlocks *w = &g_recordBlocks;
  /* what was printed beyond the failed record is dropped */
  funcSendReportBlock();
  fflush(g_reportStream);
  w->reportCut = ~0ULL;
  funcFatalEnd(1, RECORD_WRITE_ERROR_FORMAT, w->failedRecord);
}
