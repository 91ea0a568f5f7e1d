/* SPDX-License-Identifier: MIT */
/* The time sheets of the payroll programs: file names, condition code, field
   captions and the time sheet in hand. */
#ifndef TIME_SHEET_DEFS_H
#define TIME_SHEET_DEFS_H

#include <stdint.h>

inline const char g_TimeSheets[] = "timeSheets.txt";
inline const char g_ValidTimeSheets[] = "validTimeSheets.dat";

enum {
  TS_FIELD_COUNT = 4,
  TS_LINE_SIZE = 32, /* a line holds at most 31 characters */
  TS_WORK_ORDER_SIZE = 9,
};

/* Field indexes of a time-sheet line. */
enum { TS_EMP_NO = 0, TS_WORK_ORDER = 1, TS_PAY_PERIOD = 2, TS_HOURS_WORKED = 3 };

/* '1': the time sheet in hand is valid so far; '0': it failed an edit. */
inline char g_CC = '1';

inline const char *const g_tsFieldNames[TS_FIELD_COUNT] = {"Employee Number", "Work Order", "Pay Period",
                                                           "Hours Worked"};

/* The four fields of a time sheet, in declaration order. */
#define TIME_SHEET_FIELDS                            \
  int32_t empNo;                                     \
  char workOrder[TS_WORK_ORDER_SIZE]; /* yyyynnnn */ \
  int32_t payPeriod;                                 \
  float hoursWorked;

struct TimeSheetRecord {
  TIME_SHEET_FIELDS
};

/* A time sheet as written to validTimeSheets.dat. */
struct ValidTimeSheetRecord {
  TIME_SHEET_FIELDS
  int64_t editTime;
};

inline TimeSheetRecord g_tsStructRec;

#endif
