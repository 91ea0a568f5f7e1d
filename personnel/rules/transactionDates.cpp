/* SPDX-License-Identifier: MIT */
#include "transactionDates.h"

#include <stdlib.h>
#include <string.h>

#include "quill.h"

static const double SECONDS_PER_AGE_YEAR = 31536000.0; /* 365 days */

void funcNameDefaultZone(void) {
  if (getenv("TZ") == NULL) setenv("TZ", ":/etc/localtime", 0);
}

/* The value of the length digits of text from start, or -1 when they are
   not all digits. */
static int funcDatePart(const char *text, int start, int length) {
  char part[5];
  memcpy(part, text + start, (size_t)length);
  part[length] = '\0';
  if (isNumeric(part, '0') != '1') return -1;
  int value = 0;
  for (int i = 0; i < length; i++) value = value * 10 + (part[i] - '0');
  return value;
}

/* Local midnights already converted, by date: the conversion is costly, and
   the dates of a transaction file repeat. The zone does not change in a run. */
enum { MIDNIGHT_CACHE_SIZE = 4096 };
static struct {
  int date; /* yyyymmdd; 0 while the slot is free */
  time_t midnight;
} g_arrMidnightCache[MIDNIGHT_CACHE_SIZE];

/* The time value of the local midnight that starts a calendar date. */
static time_t funcLocalMidnight(int year, int month, int day) {
  int date = year * 10000 + month * 100 + day;
  auto *slot = &g_arrMidnightCache[date % MIDNIGHT_CACHE_SIZE];
  if (slot->date != date) {
    struct tm localMidnight;
    memset(&localMidnight, 0, sizeof localMidnight);
    localMidnight.tm_year = year - 1900;
    localMidnight.tm_mon = month - 1;
    localMidnight.tm_mday = day;
    localMidnight.tm_isdst = -1;
    slot->midnight = mktime(&localMidnight);
    slot->date = date;
  }
  return slot->midnight;
}

char funcTestDate(const char *text, time_t *midnight) {
  if (strlen(text) < 8) return '0';
  int year = funcDatePart(text, 0, 4), month = funcDatePart(text, 4, 2), day = funcDatePart(text, 6, 2);
  if (year < 0 || month < 0 || day < 0 || check_date(year, month, day) == 0) return '0';
  *midnight = funcLocalMidnight(year, month, day);
  return '1';
}

int funcAgeInYears(time_t midnight, time_t now) { return (int)(difftime(now, midnight) / SECONDS_PER_AGE_YEAR); }
