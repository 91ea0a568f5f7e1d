/* SPDX-License-Identifier: MIT */
/* The inventory item being entered (invRec) and its 42-byte record in
   invData.dat. */
#ifndef STOCKPAD_INVENTORY_RECORD_H
#define STOCKPAD_INVENTORY_RECORD_H

#include "inventoryFile.h"

extern InventoryRecord invRec;

/* Writes the file record of invRec into buffer (INV_RECORD_SIZE bytes). */
int funcBuildRecord(unsigned char *buffer);

#endif
