/* SPDX-License-Identifier: MIT */
/* Where the entry form shows its fields and texts: captions, rows and
   columns of the input fields, the fixed texts and the message positions. */
#ifndef STOCKPAD_FORM_SCREEN_H
#define STOCKPAD_FORM_SCREEN_H

#include "formFields.h"

struct InputFieldLayout {
  const char *captions[INPUT_FIELD_COUNT];
  int rows[INPUT_FIELD_COUNT];
  int captionCols[INPUT_FIELD_COUNT];
  int inputCols[INPUT_FIELD_COUNT];
};

enum { TEXT_TITLE, TEXT_TAB_HELP, TEXT_KEY_HELP, SCREEN_TEXT_COUNT };
enum {
  POSITION_TITLE,
  POSITION_FIELD_MESSAGE, /* the field error and the record-added message */
  POSITION_SAVE_MESSAGE,  /* the record count at start, the save-refused messages */
  POSITION_TAB_HELP,
  POSITION_KEY_HELP,
  SCREEN_POSITION_COUNT
};

struct ScreenTextLayout {
  const char *texts[SCREEN_TEXT_COUNT];
  int rows[SCREEN_POSITION_COUNT];
  int cols[SCREEN_POSITION_COUNT];
};

extern const InputFieldLayout fieldLayout;
extern const ScreenTextLayout screenText;

#endif
