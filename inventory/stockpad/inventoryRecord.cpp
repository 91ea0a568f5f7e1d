/* SPDX-License-Identifier: MIT */
#include "inventoryRecord.h"

#include <stddef.h>
#include <string.h>

InventoryRecord invRec;

/* Sized by its initializers: a field too many or too few clashes with the
   declaration. */
const FieldLayout g_inventoryLayout[] = {
    {"invNo", 0, 4, FIELD_INT32, offsetof(InventoryRecord, invNo)},
    {"description", 4, INV_DESCRIPTION_SIZE, FIELD_TEXT, offsetof(InventoryRecord, description)},
    {"quantity", 30, 4, FIELD_INT32, offsetof(InventoryRecord, quantity)},
    {"cost", 34, 4, FIELD_FLOAT32, offsetof(InventoryRecord, cost)},
    {"unit", 38, 4, FIELD_INT32, offsetof(InventoryRecord, unit)},
};

int funcBuildRecord(unsigned char *buffer) {
  memset(buffer, 0, INV_RECORD_SIZE);
  funcPackRecord(g_inventoryLayout, INV_FIELD_COUNT, &invRec, buffer);
  return 0;
}
