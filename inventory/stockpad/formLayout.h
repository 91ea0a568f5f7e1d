/* SPDX-License-Identifier: MIT */
/* The entry form's layout: the text buffers of the five input fields
   (inputData, 26 bytes each), where each field and each fixed text stands,
   and the most characters each field takes. */
#ifndef STOCKPAD_FORM_LAYOUT_H
#define STOCKPAD_FORM_LAYOUT_H

#include "inventoryRules.h"

enum {
  INPUT_FIELD_COUNT = 5,
  INPUT_FIELD_SIZE = 26, /* a field's buffer: at most 25 characters and the terminator */
  INPUT_DATA_SIZE = INPUT_FIELD_COUNT * INPUT_FIELD_SIZE,
};

enum { INPUT_PRODUCT_NUMBER, INPUT_DESCRIPTION, INPUT_QUANTITY, INPUT_COST, INPUT_UNIT };

/* The text buffer of field in inputData. */
static inline char *funcFieldText(char *inputData, int field) { return inputData + field * INPUT_FIELD_SIZE; }

static inline const char *funcFieldText(const char *inputData, int field) {
  return inputData + field * INPUT_FIELD_SIZE;
}

struct InputFieldLayout {
  const char *captions[INPUT_FIELD_COUNT];
  int rows[INPUT_FIELD_COUNT];
  int captionCols[INPUT_FIELD_COUNT];
  int inputCols[INPUT_FIELD_COUNT];
  int lengths[INPUT_FIELD_COUNT]; /* the most characters of each field */
};

enum { TEXT_TITLE, TEXT_TAB_HELP, TEXT_KEY_HELP, SCREEN_TEXT_COUNT };
enum {
  POSITION_TITLE,
  POSITION_FIELD_MESSAGE, /* the field error and the record-added message */
  POSITION_SAVE_MESSAGE,  /* the record count at start, the save-refused and waiting messages */
  POSITION_TAB_HELP,
  POSITION_KEY_HELP,
  SCREEN_POSITION_COUNT
};

struct ScreenTextLayout {
  const char *texts[SCREEN_TEXT_COUNT];
  int rows[SCREEN_POSITION_COUNT];
  int cols[SCREEN_POSITION_COUNT];
};

inline constexpr InputFieldLayout fieldLayout = {
    {"Product Number", "Description", "Quantity", "Cost", "Unit"},
    {3, 5, 7, 9, 11},
    {2, 2, 2, 2, 2},
    {20, 20, 20, 20, 20},
    {ITEM_INV_NO_DIGITS, ITEM_DESCRIPTION_CHARS, ITEM_QUANTITY_DIGITS, ITEM_COST_CHARS, ITEM_UNIT_DIGITS},
};

inline constexpr ScreenTextLayout screenText = {
    {"Inventory", "Use the tab key to move between input fields.",
     "F1 exit, F2 save, F3 clear screen, F4 clear field."},
    {1, 20, 21, 23, 24},
    {36, 2, 2, 2, 2},
};

/* Every field's text and its terminator fit its buffer. */
static constexpr bool funcFieldsFitTheirBuffers(void) {
  for (int length : fieldLayout.lengths)
    if (length >= INPUT_FIELD_SIZE) return false;
  return true;
}
static_assert(funcFieldsFitTheirBuffers(), "a field longer than its buffer");

#endif
