/* SPDX-License-Identifier: MIT */
#include "fieldChecks.h"

#include "formLayout.h"
#include "inventoryRecord.h"

/* The form shows the fields in record order, each in a buffer as wide as the
   description. */
static_assert((int)INPUT_PRODUCT_NUMBER == (int)IF_INV_NO && (int)INPUT_DESCRIPTION == (int)IF_DESCRIPTION &&
              (int)INPUT_QUANTITY == (int)IF_QUANTITY && (int)INPUT_COST == (int)IF_COST &&
              (int)INPUT_UNIT == (int)IF_UNIT && (int)INPUT_FIELD_COUNT == (int)INV_FIELD_COUNT);
static_assert((int)INV_DESCRIPTION_SIZE == (int)INPUT_FIELD_SIZE, "the description is copied with its buffer");

int funcCheckFields(const char *inputData) {
  const char *texts[INV_FIELD_COUNT];
  for (int field = 0; field < INV_FIELD_COUNT; field++) texts[field] = funcFieldText(inputData, field);
  return funcCheckItem(texts, &invRec);
}
