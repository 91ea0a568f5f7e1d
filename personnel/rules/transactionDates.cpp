/* SPDX-License-Identifier: MIT */
#include "transactionDates.h"

#include <stdlib.h>
#include <string.h>

#include "quill.h"

static const double SECONDS_PER_AGE_YEAR = 31536000.0; /* 365 days */

void funcNameDefaultZone(void) {
  if (getenv("TZ") == NULL) setenv("TZ", ":/etc/localtime", 0);
}

/* Calendar dates already checked and converted to their local midnight, by
   date: the conversion is costly, and the dates of a transaction file
   repeat. The zone does not change in a run. */
enum { MIDNIGHT_CACHE_SIZE = 4096 };
static struct {
  int date; /* yyyymmdd, a calendar date; 0 while the slot is free */
  time_t midnight;
} g_arrMidnightCache[MIDNIGHT_CACHE_SIZE];

char funcTestDate(const char *text, time_t *midnight) {
  /* Year, month and day: the first 8 characters, all digits (a shorter
     text meets its terminator first). */
  int date = 0;
  for (int i = 0; i < 8; i++) {
    const unsigned digit = (unsigned)(unsigned char)text[i] - '0';
    if (digit > 9) return '0';
    date = date * 10 + (int)digit;
  }
  auto *slot = &g_arrMidnightCache[date % MIDNIGHT_CACHE_SIZE];
  if (slot->date != date) {
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    if (check_date(year, month, day) == 0) return '0';
    struct tm localMidnight;
    memset(&localMidnight, 0, sizeof localMidnight);
    localMidnight.tm_year = year - 1900;
    localMidnight.tm_mon = month - 1;
    localMidnight.tm_mday = day;
    localMidnight.tm_isdst = -1;
    slot->midnight = mktime(&localMidnight);
    slot->date = date;
  }
  *midnight = slot->midnight;
  return '1';
}

/* The difference of two clock values is exact in double precision, as
   difftime gives it. */
int funcAgeInYears(time_t midnight, time_t now) { return (int)((double)(now - midnight) / SECONDS_PER_AGE_YEAR); }
