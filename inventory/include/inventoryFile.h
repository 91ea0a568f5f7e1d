/* SPDX-License-Identifier: MIT */
/* invData.dat: one 42-byte record per inventory item. Its writer and its
   readers use this table. */
#ifndef INVENTORY_FILE_H
#define INVENTORY_FILE_H

#include <stddef.h>
#include <stdint.h>

#include "common/recordLayout.h"

#define INVENTORY_FILE_NAME "invData.dat"

enum {
  INV_RECORD_SIZE = 42,
  INV_DESCRIPTION_SIZE = 26 /* at most 25 characters and the terminator */
};

/* The fields of invData.dat, in record order. */
enum InventoryField { IF_INV_NO, IF_DESCRIPTION, IF_QUANTITY, IF_COST, IF_UNIT, INV_FIELD_COUNT };

struct InventoryRecord {
  int32_t invNo;
  char description[INV_DESCRIPTION_SIZE];
  int32_t quantity;
  float cost;
  int32_t unit;
};

/* invData.dat */
inline constexpr FieldLayout g_inventoryLayout[] = {
    RECORD_FIELD(InventoryRecord, invNo, 0, FIELD_INT32),     RECORD_FIELD(InventoryRecord, description, 4, FIELD_TEXT),
    RECORD_FIELD(InventoryRecord, quantity, 30, FIELD_INT32), RECORD_FIELD(InventoryRecord, cost, 34, FIELD_FLOAT32),
    RECORD_FIELD(InventoryRecord, unit, 38, FIELD_INT32),
};

static_assert(sizeof g_inventoryLayout / sizeof g_inventoryLayout[0] == INV_FIELD_COUNT);
static_assert(funcLayoutIsSound(g_inventoryLayout, INV_FIELD_COUNT, INV_RECORD_SIZE));

#endif
