/* SPDX-License-Identifier: MIT */
/* The texts of the input fields: editing one field's text in its buffer,
   and the checks of the save key that turn the five texts into an item by
   the rules of an item. Only the characters before the first NUL form a
   field's value, and every byte after it stays NUL, so that nothing typed
   beyond the end of the text can join the value later. */
#ifndef STOCKPAD_FIELD_TEXT_H
#define STOCKPAD_FIELD_TEXT_H

#include "inventoryRules.h"

/* Copies the count + 1 characters source[first .. first + count] (none when
   count is -1) to destination from position destinationPos, then writes a
   NUL after them. The ranges may overlap. */
int funcMvChar(char *destination, int destinationPos, const char *source, int first, int count);

/* Inserts c at position pos of text, a field of at most length characters,
   the text from pos onward moving one place right. Nothing happens when the
   field is full or pos lies beyond the end of the text. */
void funcInsertFieldChar(char *text, int length, int pos, char c);

/* Removes the character at position pos, the text behind it moving one place
   left. Nothing happens when pos lies at or beyond the end of the text. */
void funcRemoveFieldChar(char *text, int length, int pos);

enum { FIELDS_VALID = ITEM_VALID };

/* Fills item from the fields of inputData in the order Product Number,
   Quantity, Cost, Unit (each must be non-zero), then Description. Returns
   FIELDS_VALID, or the number of the first invalid field; the fields checked
   before it are stored. */
int funcCheckFields(const char *inputData, InventoryRecord *item);

#endif
