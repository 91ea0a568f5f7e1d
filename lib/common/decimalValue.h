/* SPDX-License-Identifier: MIT */
/* The value of a decimal text as strtod gives it, computed directly for the
   short texts that the edit programs read (a wage, hours worked). Header-only. */
#ifndef QUILL_DECIMAL_VALUE_H
#define QUILL_DECIMAL_VALUE_H

#include <stdint.h>
#include <stdlib.h>

/* text: digits with at most one decimal point. Up to 15 digits, the digits
   form an integer that a double holds exactly, and so does the power of ten
   of the decimals: one division, correctly rounded, gives the correctly
   rounded value that strtod gives. Any other text goes to strtod. */
static inline double funcDecimalValue(const char *text) {
  static const double powersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  uint64_t digits = 0;
  int digitCount = 0;
  int decimals = 0;
  int seenPoint = 0;
  for (const char *p = text; *p != '\0'; p++) {
    if (*p == '.' && !seenPoint) {
      seenPoint = 1;
    } else if (*p >= '0' && *p <= '9' && digitCount < 15) {
      digits = digits * 10 + (uint64_t)(*p - '0');
      digitCount++;
      decimals += seenPoint;
    } else {
      return strtod(text, NULL);
    }
  }
  /* digits / 1.0 is digits: a whole number needs no division */
  return decimals == 0 ? (double)digits : (double)digits / powersOfTen[decimals];
}

#endif
