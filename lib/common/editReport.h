/* SPDX-License-Identifier: MIT */
/* The line-by-line report of the edit programs, which read a text file line
   by line and write the valid lines as binary records. Header-only. */
#ifndef QUILL_EDIT_REPORT_H
#define QUILL_EDIT_REPORT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <charconv>

#include "common/editVerdict.h"
#include "common/reportLine.h"
#include "common/reportBlock.h"

/* Prints line on the report. */
static inline void funcReportLine(const ReportLine *line) { funcReportBytes(line->text, line->length); }

/* Prints every message of verdict on the report, in order. */
static inline void funcPrintVerdict(const EditVerdict *verdict) {
  for (int i = 0; i < verdict->count; i++) funcReportBytes(verdict->messages[i].text, verdict->messages[i].length);
}

/* The record number of the line in hand as its processing line printed it:
   the line's last line prints it again without formatting it anew, and the
   next line's number is this text counted up. */
inline CountedNumber g_recordNumberText;

/* %d of recordNumber, from the processing line's text when it is the line
   in hand. */
static inline void funcAppendRecordNumber(ReportLine *line, int recordNumber) {
  const CountedNumber *kept = &g_recordNumberText;
  if (kept->length == 0 || kept->number != recordNumber || sizeof line->text - line->length < sizeof kept->text) {
    funcAppendInt(line, recordNumber);
    return;
  }
  memcpy(line->text + line->length, kept->text, sizeof kept->text);
  line->length += kept->length;
}

/* Opens the report of one input line: "\nprocessing record (%d) : |%s|\n",
   the line's text being length bytes. */
static inline void funcReportProcessing(int recordNumber, const char *line, size_t length) {
  ReportLine reportStructRec;
  funcStartLine(&reportStructRec);
  funcAppendText(&reportStructRec, "\nprocessing record (");
  funcCountTo(&g_recordNumberText, recordNumber);
  funcAppendRecordNumber(&reportStructRec, recordNumber);
  funcAppendText(&reportStructRec, ") : |");
  funcAppendBytes(&reportStructRec, line, length);
  funcAppendText(&reportStructRec, "|\n");
  funcReportLine(&reportStructRec);
}

/* One line of the report: before, the record number, after. */
static inline void funcReportNumbered(const char *before, int recordNumber, const char *after) {
  ReportLine reportStructRec;
  funcStartLine(&reportStructRec);
  funcAppendText(&reportStructRec, before);
  funcAppendRecordNumber(&reportStructRec, recordNumber);
  funcAppendText(&reportStructRec, after);
  funcReportLine(&reportStructRec);
}

/* The valid-record line up to its fields: "Valid record (%d), written to
   file:", which each program follows with its own blanks. */
static inline void funcStartValidRecordLine(ReportLine *line, int recordNumber) {
  funcStartLine(line);
  funcAppendText(line, "Valid record (");
  funcAppendRecordNumber(line, recordNumber);
  funcAppendText(line, "), written to file:");
}

/* The fields of the valid-record line after its first, each after ", ". A
   text field of a record is N bytes, its text up to a terminator or to its
   end: where the line has room for all N, they are copied whole (a fixed
   copy is a few moves) and the line takes the text's length. */
/* strnlen(field, N), eight bytes at a time for a field of eight or more,
   the last eight overlapping the ones before them: in (x - 0x01...) & ~x &
   0x80... of bytes in little-endian order the lowest high bit set is that
   of the first zero byte (only a zero byte starts a borrow, which runs
   towards the later bytes). */
template <size_t N> static inline size_t funcFieldTextLength(const char (&field)[N]) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if constexpr (N >= 8) {
    const uint64_t ones = 0x0101010101010101u, highBits = 0x8080808080808080u;
    for (size_t at = 0;; at += 8) {
      const size_t word = at + 8 <= N ? at : N - 8;
      uint64_t bytes;
      memcpy(&bytes, field + word, sizeof bytes);
      const uint64_t zeros = (bytes - ones) & ~bytes & highBits;
      if (zeros != 0) return word + (size_t)(__builtin_ctzll(zeros) >> 3);
      if (word + 8 == N) return N;
    }
  }
#endif
  size_t length = 0;
  while (length < N && field[length] != '\0') length++;
  return length;
}

template <size_t N> static inline void funcAddTextField(ReportLine *line, const char (&field)[N]) {
  const size_t length = funcFieldTextLength(field);
  if (sizeof line->text - line->length >= N + 2) {
    char *end = line->text + line->length;
    memcpy(end, ", ", 2);
    memcpy(end + 2, field, N);
    line->length += 2 + length;
    return;
  }
  funcAppendBytes(line, ", ", 2);
  funcAppendBytes(line, field, length);
}

/* %c: the byte itself, a zero byte included. */
static inline void funcAddCharField(ReportLine *line, char c) {
  const char field[3] = {',', ' ', c};
  funcAppendBytes(line, field, sizeof field);
}

static inline void funcAddIntField(ReportLine *line, long long value) {
  funcAppendText(line, ", ");
  funcAppendInt(line, value);
}

/* A line that did not fit the line buffer of maxLength (%d) characters. */
#define LINE_TOO_LONG_FORMAT "record is longer than %d characters\n"

static inline void funcReportLineTooLong(int maxLength) { funcReportPrintf(LINE_TOO_LONG_FORMAT, maxLength); }

/* A record that did not reach the file; the run ends with it. */
#define RECORD_WRITE_ERROR_FORMAT "\n*****error writing record (%d) to file, abnormally terminating process.*****\n"

#endif
