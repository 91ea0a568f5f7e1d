/* SPDX-License-Identifier: MIT */
#include "fieldText.h"

#include <string.h>

// Edits a field's text in place, each edit being one overlapping move of the tail closed by a new
// NUL.
int funcMvChar(char *destination, int destinationPos, const char *source, int first, int count) {
  memmove(destination + destinationPos, source + first, (size_t)(count + 1));
  destination[destinationPos + count + 1] = '\0';
  return 0;
}

void funcInsertFieldChar(char *text, int length, int pos, char c) {
  int textLength = (int)strnlen(text, (size_t)length);
  if (textLength >= length || pos < 0 || pos > textLength) return;
  // Inserting at 1 in "ABC" gives count 1: B and C move to 2 and 3, and the NUL goes to 4.
  funcMvChar(text, pos + 1, text, pos, textLength - pos - 1);
  text[pos] = c;
}

void funcRemoveFieldChar(char *text, int length, int pos) {
  int textLength = (int)strnlen(text, (size_t)length);
  if (pos < 0 || pos >= textLength) return;
  // For the last character count is -1, so nothing moves and the NUL overwrites it.
  funcMvChar(text, pos, text, pos + 1, textLength - pos - 2);
}
