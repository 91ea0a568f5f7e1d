/* SPDX-License-Identifier: MIT */
/* The inventory item being entered (invRec) and its 42-byte record in
   invData.dat. */
#ifndef STOCKPAD_INVENTORY_RECORD_H
#define STOCKPAD_INVENTORY_RECORD_H

#include <stdint.h>

#include "common/recordLayout.h"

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

extern InventoryRecord invRec;

/* invData.dat: invNo 0, description 4, quantity 30, cost 34, unit 38. */
extern const FieldLayout g_inventoryLayout[INV_FIELD_COUNT];

/* Writes the file record of invRec into buffer (INV_RECORD_SIZE bytes). */
int funcBuildRecord(unsigned char *buffer);

#endif
