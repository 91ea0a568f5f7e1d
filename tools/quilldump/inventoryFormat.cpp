/* SPDX-License-Identifier: MIT */
/* invData.dat, as stockpad appends to it: what its save accepts from the
   form. The fields take digits only (no minus key), at most 8 for the
   product number and 5 for the unit; every number must be non-zero and the
   cost a finite number. */
#include <stdint.h>

#include <iterator>

#include "dataFormat.h"
#include "inventoryFile.h"

static const FieldRule g_inventoryRules[] = {
    {"invNo", RULE_RANGE, false, NULL, 1, 99999999},   {"invNo", RULE_UNIQUE, false, NULL, 0, 0},
    {"description", RULE_FORM_TEXT, true, NULL, 0, 0}, {"quantity", RULE_RANGE, false, NULL, 1, INT32_MAX},
    {"cost", RULE_ABOVE_ZERO, false, NULL, 0, 0},      {"unit", RULE_RANGE, false, NULL, 1, 99999},
};

const DataFormat g_inventoryFormat = {
    INVENTORY_FILE_NAME,
    INV_RECORD_SIZE,
    g_inventoryLayout,
    INV_FIELD_COUNT,
    g_inventoryRules,
    (int)std::size(g_inventoryRules),
    NULL,
    NULL,
};
