/* SPDX-License-Identifier: MIT */
/* The checks of the save key: the text of the five fields turned into
   invRec. */
#ifndef STOCKPAD_FIELD_CHECKS_H
#define STOCKPAD_FIELD_CHECKS_H

#include <stdint.h>

enum { FIELDS_VALID = -1 };

/* The integer value of text as atoi reads it (leading blanks skipped, the
   number ends at the first character that cannot continue it, no number
   is 0). Returns 1 when the value fits 32 bits, else 0 with *value 0. */
int funcFieldInteger(const char *text, int32_t *value);

/* The value of text as atof reads it, as a float. Returns 1 when it is a
   finite float, else 0 with *value 0. */
int funcFieldFloat(const char *text, float *value);

/* Fills invRec from the fields of inputData in the order Product Number,
   Quantity, Cost, Unit (each must be non-zero), then Description. Returns
   FIELDS_VALID, or the number of the first invalid field; the fields checked
   before it are stored. */
int funcCheckFields(const char *inputData);

#endif
