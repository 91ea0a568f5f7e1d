#include "fieldValue.h"

#include <stdio.h>
#include <time.h>

#include <charconv>

void funcFormatFloat(float value, char (*text)[VALUE_TEXT_SIZE]) {
  std::to_chars_result result = std::to_chars(*text, *text + sizeof *text - 1, value);
  *result.ptr = '\0';
}

void funcFormatUtc(int64_t seconds, char (*text)[VALUE_TEXT_SIZE]) {
  (*text)[0] = '\0';
  const int64_t firstSecond = -62167219200LL; /* 0000-01-01T00:00:00Z */
  const int64_t pastLastSecond = 253402300800LL; /* 10000-01-01T00:00:00Z */
  if (seconds < firstSecond || seconds >= pastLastSecond) return;
  time_t t = (time_t)seconds;
  struct tm utc;
  if (gmtime_r(&t, &utc) == NULL) return;
  snprintf(*text, sizeof *text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
           utc.tm_hour, utc.tm_min, utc.tm_sec);
}
