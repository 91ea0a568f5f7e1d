/* SPDX-License-Identifier: MIT */
/* Calendar dates of a transaction (yyyymmdd) and the rules that compare them
   with the clock. */
#ifndef PERSONNEL_TRANSACTION_DATES_H
#define PERSONNEL_TRANSACTION_DATES_H

#include <time.h>

/* While TZ is unset, every local-time conversion looks up the system's zone
   file anew. Naming that same zone once spares the lookup per date. */
void funcNameDefaultZone(void);

/* '1' when the 8 characters of text form a calendar date yyyymmdd; midnight
   then holds the time value of its local midnight. */
char funcTestDate(const char *text, time_t *midnight);

/* Whole 365-day years from a local midnight to now, truncated. */
int funcAgeInYears(time_t midnight, time_t now);

#endif
