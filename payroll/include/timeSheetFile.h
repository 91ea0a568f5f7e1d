/* SPDX-License-Identifier: MIT */
/* validTimeSheets.dat: one 29-byte record per valid time sheet. Its writer
   and its readers use this table. */
#ifndef TIME_SHEET_FILE_H
#define TIME_SHEET_FILE_H

#include <stddef.h>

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

/* validTimeSheets.dat */
inline constexpr FieldLayout g_validTimeSheetLayout[] = {
    RECORD_FIELD(ValidTimeSheetRecord, empNo, 0, FIELD_INT32),
    RECORD_FIELD(ValidTimeSheetRecord, workOrder, 4, FIELD_TEXT),
    RECORD_FIELD(ValidTimeSheetRecord, payPeriod, 13, FIELD_INT32),
    RECORD_FIELD(ValidTimeSheetRecord, hoursWorked, 17, FIELD_FLOAT32),
    RECORD_FIELD(ValidTimeSheetRecord, editTime, 21, FIELD_TIME64),
};

static_assert(sizeof g_validTimeSheetLayout / sizeof g_validTimeSheetLayout[0] == VALID_TIME_SHEET_FIELD_COUNT);
static_assert(funcLayoutIsSound(g_validTimeSheetLayout, VALID_TIME_SHEET_FIELD_COUNT, VALID_TIME_SHEET_RECORD_SIZE));

#endif
