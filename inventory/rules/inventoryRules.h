/* SPDX-License-Identifier: MIT */
/* The rules of an inventory item, as its fields are typed: the texts turned
   into the record, and the first field that fails. */
#ifndef INVENTORY_RULES_H
#define INVENTORY_RULES_H

#include <stdint.h>

#include "inventoryFile.h"

enum { ITEM_VALID = -1 };

/* The most characters the form lets be typed into each field, by
   InventoryField's order of the form (the number fields take digits only). */
enum {
  ITEM_INV_NO_DIGITS = 8,
  ITEM_DESCRIPTION_CHARS = 25,
  ITEM_QUANTITY_DIGITS = 10,
  ITEM_COST_CHARS = 7,
  ITEM_UNIT_DIGITS = 5
};

/* The largest number of digits digits. */
constexpr int32_t funcLargestOfDigits(int digits) { return digits == 0 ? 0 : funcLargestOfDigits(digits - 1) * 10 + 9; }

/* The integer value of text as atoi reads it (leading blanks skipped, the
   number ends at the first character that cannot continue it, no number
   is 0). Returns 1 when the value fits 32 bits, else 0 with *value 0. */
int funcFieldInteger(const char *text, int32_t *value);

/* The value of text as atof reads it, as a float. Returns 1 when it is a
   finite float, else 0 with *value 0. */
int funcFieldFloat(const char *text, float *value);

/* Whether a number field's value is one a save stores: not 0. */
int funcItemIntegerPasses(int32_t value);

/* Whether a cost is one a save stores: a finite number, not 0. */
int funcItemCostPasses(float cost);

/* Fills item from the texts of its fields, by InventoryField, in the order
   invNo, quantity, cost, unit (each must be non-zero), then the description
   (INV_DESCRIPTION_SIZE bytes, copied whole). Returns ITEM_VALID, or the
   InventoryField of the first that fails; the fields checked before it are
   stored. */
int funcCheckItem(const char *const texts[INV_FIELD_COUNT], InventoryRecord *item);

#endif
