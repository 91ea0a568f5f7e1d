/* SPDX-License-Identifier: MIT */
/* validTimeSheets.dat, as hourscheck writes it. */
#include <iterator>

#include "dataFormat.h"
#include "personnelRules.h"
#include "timeSheetFile.h"

// Describes the file of valid time sheets as tables: name, record size, layout and one field rule,
// with counts taken from the arrays by std::size.
static const FieldRule g_validTimeSheetRules[] = {
    EMP_NO_RULE,
};

const DataFormat g_validTimeSheetFormat = {
    g_ValidTimeSheets,
    VALID_TIME_SHEET_RECORD_SIZE,
    g_validTimeSheetLayout,
    (int)std::size(g_validTimeSheetLayout),
    g_validTimeSheetRules,
    (int)std::size(g_validTimeSheetRules),
    NULL,
    NULL,
};
