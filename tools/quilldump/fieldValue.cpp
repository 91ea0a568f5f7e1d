/* SPDX-License-Identifier: MIT */
#include "fieldValue.h"

#include <ctype.h>
#include <stdio.h>
#include <time.h>

#include <charconv>

// Turns floats, dates and times into zero-terminated text in a buffer the caller owns. Floats go
// through std::to_chars, dates are regrouped from their eight digits, and times are put together
// place by place with funcPutDigits.
void funcFormatFloat(float value, char (*text)[VALUE_TEXT_SIZE]) {
  // One byte is held back because to_chars writes no zero byte.
  std::to_chars_result result = std::to_chars(*text, *text + sizeof *text - 1, value);
  *result.ptr = '\0';
}

/* value as count digits at text. */
static char *funcPutDigits(char *text, int value, int count) {
  // Fills from the right, so 7 with count 2 gives "07".
  for (int i = count - 1; i >= 0; i--, value /= 10) text[i] = (char)('0' + value % 10);
  return text + count;
}

bool funcFormatIsoDate(const unsigned char *date, size_t length, char (*text)[VALUE_TEXT_SIZE]) {
  if (length != 8) return false;
  for (size_t i = 0; i < length; i++) {
    if (!isdigit(date[i])) return false;
  }
  snprintf(*text, sizeof *text, "%.4s-%.2s-%.2s", (const char *)date, (const char *)date + 4, (const char *)date + 6);
  return true;
}

void funcFormatUtc(int64_t seconds, char (*text)[VALUE_TEXT_SIZE]) {
  (*text)[0] = '\0';
  const int64_t firstSecond = -62167219200LL;    /* 0000-01-01T00:00:00Z */
  const int64_t pastLastSecond = 253402300800LL; /* 10000-01-01T00:00:00Z */
  // A year of 10000 would lose its first digit in the four places below.
  if (seconds < firstSecond || seconds >= pastLastSecond) return;
  time_t t = (time_t)seconds;
  struct tm utc;
  if (gmtime_r(&t, &utc) == NULL) return;
  // tm_year counts from 1900 and tm_mon from 0: March 2026 arrives as 126 and 2.
  char *at = funcPutDigits(*text, utc.tm_year + 1900, 4);
  *at++ = '-';
  at = funcPutDigits(at, utc.tm_mon + 1, 2);
  *at++ = '-';
  at = funcPutDigits(at, utc.tm_mday, 2);
  *at++ = 'T';
  at = funcPutDigits(at, utc.tm_hour, 2);
  *at++ = ':';
  at = funcPutDigits(at, utc.tm_min, 2);
  *at++ = ':';
  at = funcPutDigits(at, utc.tm_sec, 2);
  *at++ = 'Z';
  *at = '\0';
}
