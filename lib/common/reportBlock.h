/* SPDX-License-Identifier: MIT */
/* The report of a run: one block of its bytes, sent to standard output when
   full, when the run ends, and after every line while standard output is a
   terminal. A line that names a record (written, changed) claims it first:
   before the block's bytes go out, the program's claim writer puts every
   claimed record in its file, so that a line naming a record can be read
   only once the record is in its file. When a record cannot be written, the
   report is cut before the first line that claims it and the writer ends
   the run. What a program prints on stdout (the sort's trace) comes before
   the block's next bytes; before printing there, a program flushes the
   block. One block per process. */
#ifndef QUILL_REPORT_BLOCK_H
#define QUILL_REPORT_BLOCK_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

/* Larger than the processor's cache, and still cheaper than the more
   writes of smaller blocks (measured). */
enum { REPORT_BLOCK_SIZE = 1 << 20 };

/* A record that the line starting at byte at of the block names. */
struct ReportClaim {
  int32_t record;
  uint32_t at;
};

/* How a program puts claimed records in their file. */
struct ClaimWriter {
  /* Writes the records of the count claims (in report order); returns how
     many of the claims, from the first, have their record in the file:
     count when all have. */
  int (*writeClaimed)(const ReportClaim *claims, int count);
  /* Ends the run for record, which did not reach its file; the report
     holds every line before the first that claims it. Does not return. */
  void (*endAtLost)(int32_t record);
};

/* The first call of main: a closed pipe then fails a write instead of
   ending the process unseen, so that the run still completes its files. */
void funcStartReport(void);

/* The claim writer from now on (NULL: none). */
void funcSetClaimWriter(const ClaimWriter *writer);

/* The claimed records, then what stdout holds, then the block, to
   standard output. */
void funcFlushReport(void);

/* The block's free room, its next byte and its end, and whether every
   committed line goes out at once (to a terminal): all that the two calls
   below need, inline, on every line. The block itself is reportBlock.cpp's;
   the end is the next byte while the claims are full, so that the next room
   is made by a flush. */
struct ReportFreeRoom {
  char *next;
  char *end;
  bool eachLine;
};
extern ReportFreeRoom g_reportFreeRoom;

/* funcReportRoom where the free room is too small: the block is flushed. */
char *funcReportRoomAfterFlush(void);

/* Room for a line of at most size bytes (up to REPORT_BLOCK_SIZE) at the
   end of the block, with a claim for it: write the line there, claim its
   records, then commit it before anything else is reported. */
static inline char *funcReportRoom(size_t size) {
  if (size <= (size_t)(g_reportFreeRoom.end - g_reportFreeRoom.next)) return g_reportFreeRoom.next;
  return funcReportRoomAfterFlush();
}

/* The length bytes written at the room are reported. */
static inline void funcCommitReport(size_t length) {
  g_reportFreeRoom.next += length;
  if (g_reportFreeRoom.eachLine) funcFlushReport();
}

/* Reports the line about to be written as naming record. */
void funcClaimRecord(int32_t record);

/* funcReportBytes of more bytes than a block holds. */
void funcReportLargeBytes(const char *bytes, size_t size);

/* Reports size bytes, or text, or a printf format with its arguments. */
static inline void funcReportBytes(const char *bytes, size_t size) {
  if (size > REPORT_BLOCK_SIZE) {
    funcReportLargeBytes(bytes, size);
    return;
  }
  memcpy(funcReportRoom(size), bytes, size);
  funcCommitReport(size);
}
void funcReportText(const char *text);
__attribute__((format(printf, 1, 2))) void funcReportPrintf(const char *format, ...);
void funcReportVprintf(const char *format, va_list arguments);

/* Drops the lines from the first that claims a record on, and the claims:
   their records are not to be written (the run is about to end). */
void funcCutAtFirstClaim(void);

/* Puts the records claimed so far in their files now (the block stays). A
   run that ends while the writer writes (out of memory, say) drops the
   lines from the first claiming one on. */
void funcWriteClaimedRecords(void);

/* Flushes the report and says whether all of it reached standard output
   (what stdout printed included). */
enum ReportOutcome {
  REPORT_WRITTEN,
  REPORT_LOST,       /* a write failed: a full disk, a closed descriptor */
  REPORT_READER_GONE /* standard output is a pipe whose reader has gone */
};
ReportOutcome funcReportOutcome(void);

/* Ends the process by SIGPIPE, as a filter ends whose reader has gone. */
[[noreturn]] void funcEndByClosedPipe(void);

/* Flushes the report; returns status, or 1 in place of 0 when the report
   could not be written, which standard error then says. A report whose
   pipe lost its reader says nothing: a run that ends well then ends by
   SIGPIPE, as a filter does, any other with its own status. */
int funcFinishReport(int status);

/* Ends the process with status once the report is flushed. */
[[noreturn]] void funcExitReport(int status);

#endif
