/* SPDX-License-Identifier: MIT */
/* invData.dat, as stockpad appends to it. */
#include <iterator>

#include "dataFormat.h"
#include "inventoryFile.h"

static const FieldRule g_inventoryRules[] = {
    {"invNo", RULE_NOT_ZERO, false, NULL, 0, 0},
    {"invNo", RULE_UNIQUE, false, NULL, 0, 0},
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
