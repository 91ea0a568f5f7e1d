/* SPDX-License-Identifier: MIT */
/* The checks of the save key: the text of the five fields turned into
   invRec by the rules of an item. */
#ifndef STOCKPAD_FIELD_CHECKS_H
#define STOCKPAD_FIELD_CHECKS_H

#include "inventoryRules.h"

enum { FIELDS_VALID = ITEM_VALID };

/* Fills invRec from the fields of inputData in the order Product Number,
   Quantity, Cost, Unit (each must be non-zero), then Description. Returns
   FIELDS_VALID, or the number of the first invalid field; the fields checked
   before it are stored. */
int funcCheckFields(const char *inputData);

#endif
