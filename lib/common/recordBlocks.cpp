/* SPDX-License-Identifier: MIT */
#include "common/recordBlocks.h"

#include <string.h>

#include "common/editReport.h"
#include "common/fatalEnd.h"
#include "common/newOutputFile.h"
#include "common/reportBlock.h"

enum { RECORD_BLOCK_SIZE = 1 << 20, RECORD_BLOCK_RECORDS = 8192 };

struct RecordBlocks {
  int fd;            /* the record file */
  size_t recordSize; /* bytes of one record */
  int capacity;      /* records the block holds */
  unsigned char block[RECORD_BLOCK_SIZE];
  int pendingCount;                         /* records waiting in block */
  int pendingNumbers[RECORD_BLOCK_RECORDS]; /* their record numbers */
  int failedRecord;                         /* the first record that did not reach the file; 0 while none */
};

static RecordBlocks g_recordBlocks;

int funcFlushRecordBlock(void) {
  RecordBlocks *w = &g_recordBlocks;
  if (w->failedRecord != 0) return 0;
  const size_t total = (size_t)w->pendingCount * w->recordSize;
  const size_t done = funcWriteNewOutput(w->fd, w->block, total);
  if (done < total) w->failedRecord = w->pendingNumbers[done / w->recordSize];
  w->pendingCount = 0;
  return w->failedRecord == 0;
}

/* The claims are the records' numbers, in the order they were added. */
static int funcWriteAppendedClaims(const ReportClaim *claims, int count) {
  if (funcFlushRecordBlock()) return count;
  int written = 0;
  while (written < count && claims[written].record < g_recordBlocks.failedRecord) written++;
  return written;
}

[[noreturn]] static void funcEndAtLostRecord(int32_t record) {
  funcFatalEnd(1, RECORD_WRITE_ERROR_FORMAT, (int)record);
}

static const ClaimWriter g_appendWriter = {funcWriteAppendedClaims, funcEndAtLostRecord};

void funcAttachRecordFile(int fd, size_t recordSize) {
  RecordBlocks *w = &g_recordBlocks;
  w->fd = fd;
  w->recordSize = recordSize;
  const size_t fitting = RECORD_BLOCK_SIZE / recordSize;
  w->capacity = fitting < RECORD_BLOCK_RECORDS ? (int)fitting : RECORD_BLOCK_RECORDS;
  w->pendingCount = 0;
  w->failedRecord = 0;
  funcSetClaimWriter(&g_appendWriter);
}

int funcAddRecord(const unsigned char *record, int recordNumber) {
  RecordBlocks *w = &g_recordBlocks;
  funcClaimRecord(recordNumber);
  if (w->pendingCount == w->capacity) funcFlushRecordBlock();
  if (w->failedRecord != 0) return 0;
  memcpy(w->block + (size_t)w->pendingCount * w->recordSize, record, w->recordSize);
  w->pendingNumbers[w->pendingCount++] = recordNumber;
  return 1;
}

int funcFirstFailedRecord(void) { return g_recordBlocks.failedRecord; }

void funcEndAtFailedRecord(void) {
  funcFlushReport(); /* cut before the failed record's line, then its end */
  funcEndAtLostRecord(g_recordBlocks.failedRecord);
}
