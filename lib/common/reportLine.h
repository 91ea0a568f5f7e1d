/* SPDX-License-Identifier: MIT */
/* Report lines built piece by piece in a bounded buffer and written with one
   call: much cheaper than printf for the long, many-field lines of the edit
   reports, and byte for byte the same as its %s, %Ws, %c, %d and %W.2f. A line
   longer than REPORT_LINE_SIZE is cut there. Header-only. */
#ifndef QUILL_REPORT_LINE_H
#define QUILL_REPORT_LINE_H

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <charconv>

enum { REPORT_LINE_SIZE = 512 };

struct ReportLine {
  char text[REPORT_LINE_SIZE];
  size_t length;
};

static inline void funcStartLine(ReportLine *line) { line->length = 0; }

/* The copy of count bytes is kept apart from the cut one: a literal's count
   stays a constant and its copy a few moves. */
static inline void funcAppendBytes(ReportLine *line, const char *bytes, size_t count) {
  const size_t room = sizeof line->text - line->length;
  if (count > room) {
    memcpy(line->text + line->length, bytes, room);
    line->length += room;
    return;
  }
  memcpy(line->text + line->length, bytes, count);
  line->length += count;
}

/* %s */
static inline void funcAppendText(ReportLine *line, const char *text) { funcAppendBytes(line, text, strlen(text)); }

/* format with its one "%s" replaced by text. */
static inline void funcAppendFormatted(ReportLine *line, const char *format, const char *text) {
  const char *conversion = strstr(format, "%s");
  if (conversion == NULL) {
    funcAppendText(line, format);
    return;
  }
  funcAppendBytes(line, format, (size_t)(conversion - format));
  funcAppendText(line, text);
  funcAppendText(line, conversion + 2);
}

/* %c: the byte itself, a zero byte included. */
static inline void funcAppendChar(ReportLine *line, char c) { funcAppendBytes(line, &c, 1); }

/* %<width>s of count bytes: blanks before them up to width. */
static inline void funcAppendRightAligned(ReportLine *line, const char *bytes, size_t count, int width) {
  size_t blanks = width > 0 && (size_t)width > count ? (size_t)width - count : 0;
  const size_t room = sizeof line->text - line->length;
  if (blanks > room) blanks = room;
  memset(line->text + line->length, ' ', blanks);
  line->length += blanks;
  funcAppendBytes(line, bytes, count);
}

/* %d */
static inline void funcAppendInt(ReportLine *line, long long value) {
  char digits[24];
  size_t count = (size_t)(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  const size_t room = sizeof line->text - line->length;
  if (count > room) count = room;
  memcpy(line->text + line->length, digits, count);
  line->length += count;
}

/* %<width>.2f of a float. value * 100 is exact in double precision, so
   rounding it to the nearest integer (ties to even, as printf rounds exact
   ties) gives printf's digits; other values are left to printf. */
static inline void funcAppendFixed2(ReportLine *line, float value, int width) {
  char text[64];
  double hundredths = nearbyint((double)value * 100.0);
  if (!signbit(value) && hundredths < 1e15) {
    long long cents = (long long)hundredths;
    int start = (int)sizeof text;
    text[--start] = (char)('0' + cents % 10);
    text[--start] = (char)('0' + cents / 10 % 10);
    text[--start] = '.';
    long long units = cents / 100;
    do {
      text[--start] = (char)('0' + units % 10);
      units /= 10;
    } while (units != 0);
    while (start > 0 && (int)sizeof text - start < width) text[--start] = ' ';
    funcAppendBytes(line, text + start, sizeof text - (size_t)start);
    return;
  }
  int printed = snprintf(text, sizeof text, "%*.2f", width, (double)value);
  if (printed > 0) funcAppendBytes(line, text, (size_t)printed < sizeof text ? (size_t)printed : sizeof text - 1);
}

/* The suite's programs are single-threaded: the stream needs no lock. */
static inline void funcWriteLine(const ReportLine *line, FILE *stream) {
  fwrite_unlocked(line->text, 1, line->length, stream);
}

#endif
