// SPDX-License-Identifier: MIT
// The entry form's field buffers under any sequence of typing and deleting,
// then the checks of the save key and the record they build.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "fieldText.h"
#include "formLayout.h"
#include "inventoryStore.h"

// Every byte after a field's text is NUL, and the text fits the field.
static void funcCheckField(const char *text, int length) {
  size_t textLength = strnlen(text, INPUT_FIELD_SIZE);
  if ((int)textLength > length) __builtin_trap();
  for (size_t i = textLength; i < INPUT_FIELD_SIZE; i++)
    if (text[i] != '\0') __builtin_trap();
}

// The keys that type: digits, letters, blank and full stop.
static const char g_typeable[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .";

// Each three bytes are one edit: field and kind (top bit: delete), position,
// character typed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  char inputData[INPUT_DATA_SIZE] = {0};
  for (size_t i = 0; i + 2 < size; i += 3) {
    int field = (data[i] & 0x7f) % INPUT_FIELD_COUNT;
    int length = fieldLayout.lengths[field];
    char *text = funcFieldText(inputData, field);
    int pos = data[i + 1] % (length + 2);
    if (data[i] & 0x80)
      funcRemoveFieldChar(text, length, pos);
    else
      funcInsertFieldChar(text, length, pos, g_typeable[data[i + 2] % (sizeof g_typeable - 1)]);
    for (int f = 0; f < INPUT_FIELD_COUNT; f++) funcCheckField(funcFieldText(inputData, f), fieldLayout.lengths[f]);
  }
  memset(&invRec, 0, sizeof invRec);
  if (funcCheckFields(inputData, &invRec) != FIELDS_VALID) return 0;
  if (invRec.invNo == 0 || invRec.quantity == 0 || invRec.unit == 0) __builtin_trap();
  if (!isfinite(invRec.cost) || invRec.cost == 0.0f) __builtin_trap();
  unsigned char record[INV_RECORD_SIZE];
  funcBuildRecord(record);
  InventoryRecord back;
  funcUnpackRecord(g_inventoryLayout, INV_FIELD_COUNT, record, &back);
  if (memcmp(&back.description, invRec.description, INV_DESCRIPTION_SIZE) != 0 || back.invNo != invRec.invNo)
    __builtin_trap();
  return 0;
}
