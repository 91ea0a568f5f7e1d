/* SPDX-License-Identifier: MIT */
#include "fieldChecks.h"

#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "formLayout.h"
#include "inventoryRecord.h"

int funcFieldInteger(const char *text, int32_t *value) {
  errno = 0;
  long long number = strtoll(text, NULL, 10);
  if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
    *value = 0;
    return 0;
  }
  *value = (int32_t)number;
  return 1;
}

int funcFieldFloat(const char *text, float *value) {
  double number = strtod(text, NULL);
  if (!isfinite(number) || fabs(number) > FLT_MAX) {
    *value = 0.0f;
    return 0;
  }
  *value = (float)number;
  return 1;
}

/* A non-zero 32-bit integer field. */
static int funcCheckInteger(const char *inputData, int field, int32_t *value) {
  return funcFieldInteger(funcFieldText(inputData, field), value) && *value != 0;
}

int funcCheckFields(const char *inputData) {
  if (!funcCheckInteger(inputData, INPUT_PRODUCT_NUMBER, &invRec.invNo)) return INPUT_PRODUCT_NUMBER;
  if (!funcCheckInteger(inputData, INPUT_QUANTITY, &invRec.quantity)) return INPUT_QUANTITY;
  if (!funcFieldFloat(funcFieldText(inputData, INPUT_COST), &invRec.cost) || invRec.cost == 0.0f) return INPUT_COST;
  if (!funcCheckInteger(inputData, INPUT_UNIT, &invRec.unit)) return INPUT_UNIT;
  static_assert((int)INV_DESCRIPTION_SIZE == (int)INPUT_FIELD_SIZE, "the description is copied with its buffer");
  memcpy(invRec.description, funcFieldText(inputData, INPUT_DESCRIPTION), INV_DESCRIPTION_SIZE);
  return FIELDS_VALID;
}
