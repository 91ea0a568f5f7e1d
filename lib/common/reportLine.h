/* SPDX-License-Identifier: MIT */
/* Report lines built piece by piece in a bounded buffer and written with one
   call: much cheaper than printf for the long, many-field lines of the edit
   reports, and byte for byte the same as its %s, %Ws, %c, %d and %W.2f. A line
   longer than REPORT_LINE_SIZE is cut there. Header-only. */
#ifndef QUILL_REPORT_LINE_H
#define QUILL_REPORT_LINE_H

#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <charconv>

#include "common/decimalPairs.h"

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

/* %d: straight into the line where it has room for any value. */
static inline void funcAppendInt(ReportLine *line, long long value) {
  char digits[24];
  if (sizeof line->text - line->length >= sizeof digits) {
    line->length =
        (size_t)(std::to_chars(line->text + line->length, line->text + sizeof line->text, value).ptr - line->text);
    return;
  }
  size_t count = (size_t)(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  const size_t room = sizeof line->text - line->length;
  if (count > room) count = room;
  memcpy(line->text + line->length, digits, count);
  line->length += count;
}

/* The decimal text of a number that mostly grows by one from one use to
   the next (a record number): counted up in place, formatted anew
   otherwise. Its users copy text whole, the bytes after it included. */
struct CountedNumber {
  int number;
  size_t length; /* 0 while it holds none */
  char text[16]; /* an int has at most 11 characters */
};

/* Makes counted hold the text of value. */
static inline void funcCountTo(CountedNumber *counted, int value) {
  if (counted->length > 0 && counted->length < sizeof counted->text - 1 && counted->number >= 0 &&
      counted->number < INT_MAX && value == counted->number + 1) {
    size_t at = counted->length;
    while (at > 0 && counted->text[at - 1] == '9') counted->text[--at] = '0';
    if (at > 0) {
      counted->text[at - 1]++;
    } else {
      memmove(counted->text + 1, counted->text, counted->length++);
      counted->text[0] = '1';
    }
  } else {
    counted->length =
        (size_t)(std::to_chars(counted->text, counted->text + sizeof counted->text, value).ptr - counted->text);
  }
  counted->number = value;
}

/* The decimal digits of value written so that they end just before end;
   returns where they start. */
static inline char *funcDigitsBefore(char *end, unsigned long long value) {
  for (; value >= 100; value /= 100) {
    end -= 2;
    memcpy(end, g_decimalPairs + value % 100 * 2, 2);
  }
  if (value < 10) {
    *--end = (char)('0' + value);
  } else {
    end -= 2;
    memcpy(end, g_decimalPairs + value * 2, 2);
  }
  return end;
}

/* %.2f of a float. value * 100 is exact in double precision, so rounding it
   to the nearest integer (ties to even, as printf rounds exact ties) gives
   printf's digits: the hundredths to write with funcFixed2Before, or -1
   for a value left to printf (below zero, not a number, 1e13 or more). */
static inline long long funcFixed2Hundredths(float value) {
  const double hundredths = nearbyint((double)value * 100.0);
  return !signbit(value) && hundredths < 1e15 ? (long long)hundredths : -1;
}

/* The hundredths (not below zero) as units, point and two decimals, ending
   just before end; returns where they start. */
static inline char *funcFixed2Before(char *end, long long hundredths) {
  const unsigned long long value = (unsigned long long)hundredths;
  end -= 2;
  memcpy(end, g_decimalPairs + value % 100 * 2, 2);
  *--end = '.';
  return funcDigitsBefore(end, value / 100);
}

/* %<width>.2f of a float written into out, which holds FIXED2_TEXT_SIZE
   bytes; returns its length. A width beyond that room is cut to it. */
enum { FIXED2_TEXT_SIZE = 64 };

static inline size_t funcFormatFixed2(char *out, float value, int width) {
  const long long hundredths = funcFixed2Hundredths(value);
  if (hundredths >= 0) {
    char digits[24];
    char *const end = digits + sizeof digits;
    const char *start = funcFixed2Before(end, hundredths);
    const size_t length = (size_t)(end - start);
    size_t blanks = width > 0 && (size_t)width > length ? (size_t)width - length : 0;
    if (blanks > FIXED2_TEXT_SIZE - length) blanks = FIXED2_TEXT_SIZE - length;
    memset(out, ' ', blanks);
    memcpy(out + blanks, start, length);
    return blanks + length;
  }
  const int printed = snprintf(out, FIXED2_TEXT_SIZE, "%*.2f", width, (double)value);
  if (printed <= 0) return 0;
  return (size_t)printed < FIXED2_TEXT_SIZE ? (size_t)printed : FIXED2_TEXT_SIZE - 1;
}

static inline void funcAppendFixed2(ReportLine *line, float value, int width) {
  if (sizeof line->text - line->length >= FIXED2_TEXT_SIZE) {
    line->length += funcFormatFixed2(line->text + line->length, value, width);
    return;
  }
  char text[FIXED2_TEXT_SIZE];
  funcAppendBytes(line, text, funcFormatFixed2(text, value, width));
}

#endif
