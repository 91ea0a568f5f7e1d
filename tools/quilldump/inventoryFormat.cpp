/* SPDX-License-Identifier: MIT */
/* invData.dat, as stockpad appends to it: what its save stores (the rules
   of an item) from what its form lets be typed (digits only, as many as
   the form takes, in the number fields). */
#include <stdint.h>

#include <iterator>

#include "dataFormat.h"
#include "inventoryFile.h"
#include "inventoryRules.h"

static const FieldRule g_inventoryRules[] = {
    {"invNo", RULE_ITEM_NUMBER, false, NULL, 0, funcLargestOfDigits(ITEM_INV_NO_DIGITS)},
    {"invNo", RULE_UNIQUE, false, NULL, 0, 0},
    {"description", RULE_FORM_TEXT, true, NULL, 0, 0},
    {"quantity", RULE_ITEM_NUMBER, false, NULL, 0, INT32_MAX},
    {"cost", RULE_ITEM_COST, false, NULL, 0, 0},
    {"unit", RULE_ITEM_NUMBER, false, NULL, 0, funcLargestOfDigits(ITEM_UNIT_DIGITS)},
};

const DataFormat g_inventoryFormat = {
    INVENTORY_FILE_NAME,
    READ_APPENDED,
    INV_RECORD_SIZE,
    g_inventoryLayout,
    INV_FIELD_COUNT,
    g_inventoryRules,
    (int)std::size(g_inventoryRules),
    NULL,
    NULL,
};
