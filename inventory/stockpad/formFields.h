/* SPDX-License-Identifier: MIT */
/* The five input fields of the entry form as data: inputData, the text of
   the fields (26 bytes each), and the most characters each field takes. */
#ifndef STOCKPAD_FORM_FIELDS_H
#define STOCKPAD_FORM_FIELDS_H

enum {
  INPUT_FIELD_COUNT = 5,
  INPUT_FIELD_SIZE = 26, /* a field's buffer: at most 25 characters and the terminator */
  INPUT_DATA_SIZE = INPUT_FIELD_COUNT * INPUT_FIELD_SIZE,
};

enum { INPUT_PRODUCT_NUMBER, INPUT_DESCRIPTION, INPUT_QUANTITY, INPUT_COST, INPUT_UNIT };

/* The most characters of each field. */
extern const int g_inputFieldLengths[INPUT_FIELD_COUNT];

/* The text buffer of field in inputData. */
static inline char *funcFieldText(char *inputData, int field) { return inputData + field * INPUT_FIELD_SIZE; }

static inline const char *funcFieldText(const char *inputData, int field) {
  return inputData + field * INPUT_FIELD_SIZE;
}

#endif
