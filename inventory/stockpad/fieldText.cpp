/* SPDX-License-Identifier: MIT */
#include "fieldText.h"

#include <string.h>

#include "formLayout.h"

/* The form shows the fields in record order, each in a buffer as wide as the
   description. */
static_assert((int)INPUT_PRODUCT_NUMBER == (int)IF_INV_NO && (int)INPUT_DESCRIPTION == (int)IF_DESCRIPTION &&
              (int)INPUT_QUANTITY == (int)IF_QUANTITY && (int)INPUT_COST == (int)IF_COST &&
              (int)INPUT_UNIT == (int)IF_UNIT && (int)INPUT_FIELD_COUNT == (int)INV_FIELD_COUNT);
static_assert((int)INV_DESCRIPTION_SIZE == (int)INPUT_FIELD_SIZE, "the description is copied with its buffer");

int funcMvChar(char *destination, int destinationPos, const char *source, int first, int count) {
  // A count of -1 makes the size 0: nothing moves and only the NUL is written.
  memmove(destination + destinationPos, source + first, (size_t)(count + 1));
  destination[destinationPos + count + 1] = '\0';
  return 0;
}

void funcInsertFieldChar(char *text, int length, int pos, char c) {
  // Bounded by length, so a text without a NUL counts as full. The buffer needs length + 1 bytes,
  // since the last insertion puts its NUL at index length.
  int textLength = (int)strnlen(text, (size_t)length);
  if (textLength >= length || pos < 0 || pos > textLength) return;
  // Inserting at 1 in "abc" moves "bc" to index 2 and writes the NUL at 4, leaving index 1 free
  // for c.
  funcMvChar(text, pos + 1, text, pos, textLength - pos - 1);
  text[pos] = c;
}

void funcRemoveFieldChar(char *text, int length, int pos) {
  int textLength = (int)strnlen(text, (size_t)length);
  if (pos < 0 || pos >= textLength) return;
  // Removing index 1 of "abc" moves "c" there and puts the NUL on the old last character.
  funcMvChar(text, pos, text, pos + 1, textLength - pos - 2);
}

int funcCheckFields(const char *inputData, InventoryRecord *item) {
  const char *texts[INV_FIELD_COUNT];
  for (int field = 0; field < INV_FIELD_COUNT; field++) texts[field] = funcFieldText(inputData, field);
  return funcCheckItem(texts, item);
}
