/*
 * Turns YYYYMMDD text into local midnight as a time_t, which the age calculation then measures
 * against a given now.
 */
#include "dateEdits.h"

#include <stdlib.h>
#include <string.h>

#include "quill.h"

static const double SECONDS_PER_AGE_YEAR = 31536000.0; /* 365 days */

/* Copies length characters of text from start into part and checks they are digits. */
static int funcDatePart(const char *text, int start, int length, char *part) {
  memcpy(part, text + start, (size_t)length);
  part[length] = '\0';
  return isNumeric(part, '0') == '1';
}

char funcTestDate(const char *text, time_t *midnight) {
  char year[5], month[3], day[3];
  // Keeps the three copies inside text; anything after the eighth character is ignored.
  if (strlen(text) < 8) return '0';
  if (!funcDatePart(text, 0, 4, year) || !funcDatePart(text, 4, 2, month) || !funcDatePart(text, 6, 2, day))
    return '0';
  int yearValue = atoi(year), monthValue = atoi(month), dayValue = atoi(day);
  if (check_date(yearValue, monthValue, dayValue) == 0) return '0';
  struct tm localMidnight;
  memset(&localMidnight, 0, sizeof localMidnight);
  // tm_year counts from 1900 and tm_mon from 0, so "19850307" gives 85, 2 and 7.
  localMidnight.tm_year = yearValue - 1900;
  localMidnight.tm_mon = monthValue - 1;
  localMidnight.tm_mday = dayValue;
  // Lets mktime work out whether daylight saving applied on that date.
  localMidnight.tm_isdst = -1;
  *midnight = mktime(&localMidnight);
  return '1';
}

int funcAgeInYears(time_t midnight, time_t now) {
  // The cast drops the fraction: 31535999 seconds give 0, one more gives 1.
  return (int)(difftime(now, midnight) / SECONDS_PER_AGE_YEAR);
}
