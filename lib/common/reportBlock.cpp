/* SPDX-License-Identifier: MIT */
#include "common/reportBlock.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include "common/retryCalls.h"

/* The shortest line that claims a record is longer than this: the block
   never holds more claims than it has room for. */
enum { SHORTEST_CLAIMING_LINE = 32, MAX_CLAIMS = REPORT_BLOCK_SIZE / SHORTEST_CLAIMING_LINE };

/* The most that funcReportVprintf formats in place. */
enum { PRINTF_ROOM = 4096 };

struct ReportBlock {
  char bytes[REPORT_BLOCK_SIZE]; /* used up to g_reportFreeRoom.next */
  ReportClaim claims[MAX_CLAIMS];
  int claimCount;
  const ClaimWriter *writer;
  bool writing;  /* the writer writes the claimed records */
  int lostErrno; /* why a send to standard output failed, 0 while none did */
};

static ReportBlock g_reportBlock;

ReportFreeRoom g_reportFreeRoom = {g_reportBlock.bytes, g_reportBlock.bytes + REPORT_BLOCK_SIZE, false};

/* The bytes of the block in use. */
static size_t funcBlockUsed(void) { return (size_t)(g_reportFreeRoom.next - g_reportBlock.bytes); }

/* Keeps the first used bytes of the block; the room ends with the block,
   or at once while the claims are full. */
static void funcKeepBlockBytes(size_t used) {
  g_reportFreeRoom.next = g_reportBlock.bytes + used;
  g_reportFreeRoom.end =
      g_reportBlock.claimCount == MAX_CLAIMS ? g_reportFreeRoom.next : g_reportBlock.bytes + REPORT_BLOCK_SIZE;
}

void funcStartReport(void) {
  signal(SIGPIPE, SIG_IGN);
  g_reportFreeRoom.eachLine = isatty(STDOUT_FILENO) != 0;
}

void funcSetClaimWriter(const ClaimWriter *writer) { g_reportBlock.writer = writer; }

/* Sends size bytes on to standard output; after a failure nothing more. */
static void funcSendReport(const char *bytes, size_t size) {
  ReportBlock *r = &g_reportBlock;
  if (r->lostErrno != 0 || size == 0) return;
  if (funcWriteAll(STDOUT_FILENO, bytes, size) < size) r->lostErrno = errno != 0 ? errno : EIO;
}

/* Drops the claims; the block keeps its first used bytes. */
static void funcDropClaims(size_t used) {
  g_reportBlock.claimCount = 0;
  funcKeepBlockBytes(used);
}

void funcCutAtFirstClaim(void) {
  ReportBlock *r = &g_reportBlock;
  funcDropClaims(r->claimCount > 0 ? r->claims[0].at : funcBlockUsed());
}

void funcWriteClaimedRecords(void) {
  ReportBlock *r = &g_reportBlock;
  if (r->writing) {
    funcCutAtFirstClaim();
    return;
  }
  const int count = r->claimCount;
  int written = count;
  if (count > 0 && r->writer != NULL) {
    r->writing = true;
    written = r->writer->writeClaimed(r->claims, count);
    r->writing = false;
  }
  if (written >= count) {
    funcDropClaims(funcBlockUsed());
    return;
  }
  const ReportClaim lost = r->claims[written];
  funcDropClaims(lost.at);
  funcFlushReport();
  r->writer->endAtLost(lost.record);
  abort(); /* a writer's end never returns */
}

void funcFlushReport(void) {
  ReportBlock *r = &g_reportBlock;
  funcWriteClaimedRecords();
  if (fflush(stdout) != 0 && r->lostErrno == 0) r->lostErrno = errno != 0 ? errno : EIO;
  funcSendReport(r->bytes, funcBlockUsed());
  funcKeepBlockBytes(0);
}

char *funcReportRoomAfterFlush(void) {
  funcFlushReport(); /* an empty block has room for any line */
  return g_reportFreeRoom.next;
}

void funcClaimRecord(int32_t record) {
  ReportBlock *r = &g_reportBlock;
  if (r->claimCount == MAX_CLAIMS) funcFlushReport();
  r->claims[r->claimCount++] = ReportClaim{record, (uint32_t)funcBlockUsed()};
  if (r->claimCount == MAX_CLAIMS) g_reportFreeRoom.end = g_reportFreeRoom.next;
}

void funcReportLargeBytes(const char *bytes, size_t size) {
  funcFlushReport();
  funcSendReport(bytes, size);
}

void funcReportText(const char *text) { funcReportBytes(text, strlen(text)); }

void funcReportVprintf(const char *format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  char *room = funcReportRoom(PRINTF_ROOM);
  const int length = vsnprintf(room, PRINTF_ROOM, format, arguments);
  if (length >= 0 && length < PRINTF_ROOM) {
    funcCommitReport((size_t)length);
  } else if (length > 0) {
    std::vector<char> text((size_t)length + 1);
    vsnprintf(text.data(), text.size(), format, again);
    funcReportBytes(text.data(), (size_t)length);
  }
  va_end(again);
}

void funcReportPrintf(const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  funcReportVprintf(format, arguments);
  va_end(arguments);
}

/* Whether standard output is a pipe that no one reads any more. */
static bool funcReaderGone(void) {
  struct pollfd output = {STDOUT_FILENO, POLLOUT, 0};
  return poll(&output, 1, 0) == 1 && (output.revents & POLLERR) != 0;
}

ReportOutcome funcReportOutcome(void) {
  ReportBlock *r = &g_reportBlock;
  funcFlushReport();
  if (r->lostErrno == 0 && !ferror(stdout)) return REPORT_WRITTEN;
  return r->lostErrno == EPIPE || funcReaderGone() ? REPORT_READER_GONE : REPORT_LOST;
}

void funcEndByClosedPipe(void) {
  signal(SIGPIPE, SIG_DFL);
  raise(SIGPIPE);
  _exit(128 + SIGPIPE); /* SIGPIPE blocked: the status a shell would show */
}

int funcFinishReport(int status) {
  switch (funcReportOutcome()) {
    case REPORT_WRITTEN: return status;
    case REPORT_READER_GONE:
      if (status == 0) funcEndByClosedPipe();
      return status; /* its message is on standard error already */
    case REPORT_LOST: break;
  }
  fprintf(stderr, "%s: the report could not be written to standard output\n", program_invocation_short_name);
  return status != 0 ? status : 1;
}

void funcExitReport(int status) { exit(funcFinishReport(status)); }
