/* SPDX-License-Identifier: MIT */
#include "quill.h"

// Checks a date against the Gregorian calendar, years 1 to 9999.
extern "C" int check_date(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
  static const int daysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month check above keeps this index within 0 to 11; February 1900 gives 28, 2000 gives 29.
  int lastDay = daysInMonth[month - 1] + ((month == 2 && leap) ? 1 : 0);
  return day <= lastDay ? 1 : 0;
}
