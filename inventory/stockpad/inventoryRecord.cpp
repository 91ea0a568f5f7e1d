/* SPDX-License-Identifier: MIT */
#include "inventoryRecord.h"

#include <string.h>

// Holds the one item that the field checks fill and the store step packs through
// g_inventoryLayout.
InventoryRecord invRec;

int funcBuildRecord(unsigned char *buffer) {
  memset(buffer, 0, INV_RECORD_SIZE);
  funcPackRecord(g_inventoryLayout, INV_FIELD_COUNT, &invRec, buffer);
  return 0;
}
