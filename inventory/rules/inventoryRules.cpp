/* SPDX-License-Identifier: MIT */
#include "inventoryRules.h"

#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

int funcFieldInteger(const char *text, int32_t *value) {
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  long long number = strtoll(text, NULL, 10);
  // 3000000000 fits a long long without ERANGE, so the 32-bit limits need their own test.
  if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
    *value = 0;
    return 0;
  }
  *value = (int32_t)number;
  return 1;
}

int funcFieldFloat(const char *text, float *value) {
  double number = strtod(text, NULL);
  // Tested before the cast: 1e39 is a finite double but beyond what a float holds.
  if (!isfinite(number) || fabs(number) > FLT_MAX) {
    *value = 0.0f;
    return 0;
  }
  *value = (float)number;
  return 1;
}

int funcItemIntegerPasses(int32_t value) { return value != 0; }

// Judges the narrowed float, so a text such as 1e-50, not 0 as a double, fails here as 0.
int funcItemCostPasses(float cost) { return isfinite(cost) && cost != 0.0f; }

/* A non-zero 32-bit integer field. */
static int funcCheckInteger(const char *text, int32_t *value) {
  return funcFieldInteger(text, value) && funcItemIntegerPasses(*value);
}

int funcCheckItem(const char *const texts[INV_FIELD_COUNT], InventoryRecord *item) {
  if (!funcCheckInteger(texts[IF_INV_NO], &item->invNo)) return IF_INV_NO;
  if (!funcCheckInteger(texts[IF_QUANTITY], &item->quantity)) return IF_QUANTITY;
  if (!funcFieldFloat(texts[IF_COST], &item->cost) || !funcItemCostPasses(item->cost)) return IF_COST;
  if (!funcCheckInteger(texts[IF_UNIT], &item->unit)) return IF_UNIT;
  // Reads all INV_DESCRIPTION_SIZE bytes whatever the text's length, so the source buffer must be
  // that wide.
  memcpy(item->description, texts[IF_DESCRIPTION], INV_DESCRIPTION_SIZE);
  return ITEM_VALID;
}
