/* SPDX-License-Identifier: MIT */
/* The time-sheet files: validTimeSheets.dat as hourscheck writes it, and
   timeSheets.txt checked line by line through the rules of a time-sheet line
   that hourscheck applies. */
#include <iterator>

#include "dataFormat.h"
#include "problemReport.h"
#include "common/editVerdict.h"
#include "timeSheetDefs.h"
#include "timeSheetFile.h"
#include "timeSheetRules.h"

static const FieldRule g_validTimeSheetRules[] = {
    {"empNo", RULE_RANGE, false, NULL, TS_MIN_EMP_NO, TS_MAX_EMP_NO},
};

const DataFormat g_validTimeSheetFormat = {
    g_ValidTimeSheets,
    READ_REPLACED,
    VALID_TIME_SHEET_RECORD_SIZE,
    g_validTimeSheetLayout,
    (int)std::size(g_validTimeSheetLayout),
    g_validTimeSheetRules,
    (int)std::size(g_validTimeSheetRules),
    NULL,
    NULL,
};

static bool funcTimeSheetIsValid(char *line, EditVerdict *verdict) {
  g_CC = '1';
  const bool valid = funcEditTimeSheetFields(line, verdict) == '1';
  g_CC = '1';
  return valid;
}

static const TextRules g_timeSheetRules = {TS_LINE_SIZE, funcTimeSheetIsValid, g_tsFieldNames, TS_FIELD_COUNT, 0};

static void funcCheckTimeSheets(EditInput *input, const char *path) {
  funcCheckEditLines(input, path, &g_timeSheetRules);
}

const DataFormat g_timeSheetsTextFormat = {
    g_TimeSheets, READ_TEXT_INPUT, 0, NULL, 0, NULL, 0, NULL, funcCheckTimeSheets,
};
