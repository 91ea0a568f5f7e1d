/* SPDX-License-Identifier: MIT */
/* validTimeSheets.dat: one 29-byte record per valid time sheet. */
#ifndef TIME_SHEET_FILE_H
#define TIME_SHEET_FILE_H

#include <stddef.h>
#include <stdint.h>

#include "common/recordLayout.h"
#include "timeSheetDefs.h"

enum { VALID_TIME_SHEET_RECORD_SIZE = 29 };

/* The fields of validTimeSheets.dat, in record order. */
enum ValidTimeSheetField {
  VF_EMP_NO,
  VF_WORK_ORDER,
  VF_PAY_PERIOD,
  VF_HOURS_WORKED,
  VF_EDIT_TIME,
  VALID_TIME_SHEET_FIELD_COUNT
};

/* A time sheet as written to the file. */
struct ValidTimeSheetRecord {
  TimeSheetRecord sheet;
  int64_t editTime;
};

#define TIME_SHEET_FIELD(field, offset, width, kind) \
  { #field, offset, width, kind, offsetof(ValidTimeSheetRecord, sheet) + offsetof(TimeSheetRecord, field) }

inline const FieldLayout g_validTimeSheetLayout[] = {
    TIME_SHEET_FIELD(empNo, 0, 4, FIELD_INT32),
    TIME_SHEET_FIELD(workOrder, 4, TS_WORK_ORDER_SIZE, FIELD_TEXT),
    TIME_SHEET_FIELD(payPeriod, 13, 4, FIELD_INT32),
    TIME_SHEET_FIELD(hoursWorked, 17, 4, FIELD_FLOAT32),
    {"editTime", 21, 8, FIELD_TIME64, offsetof(ValidTimeSheetRecord, editTime)},
};

static_assert(sizeof g_validTimeSheetLayout / sizeof g_validTimeSheetLayout[0] == VALID_TIME_SHEET_FIELD_COUNT);

#undef TIME_SHEET_FIELD

/* Empties g_tsStructRec. Returns 0. */
int funcClear_tsStructRec(void);

/* Writes g_tsStructRec, line recordNumber, with the current time as one
   record to the file of g_recordBlocks, which has it in the file before the
   report says so. Returns the number of records written: 1, or 0 once a
   record failed to reach the file. */
int funcWriteRec(int recordNumber);

#endif
