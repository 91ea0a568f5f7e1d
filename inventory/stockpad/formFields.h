/* The fixed layout of the entry form: the five input fields, the texts and
   their positions, and inputData, the text of the fields (26 bytes each). */
#ifndef STOCKPAD_FORM_FIELDS_H
#define STOCKPAD_FORM_FIELDS_H

enum {
  INPUT_FIELD_COUNT = 5,
  INPUT_FIELD_SIZE = 26, /* a field's buffer: at most 25 characters and the terminator */
  INPUT_DATA_SIZE = INPUT_FIELD_COUNT * INPUT_FIELD_SIZE,
};

enum { INPUT_PRODUCT_NUMBER, INPUT_DESCRIPTION, INPUT_QUANTITY, INPUT_COST, INPUT_UNIT };

struct InputFieldLayout {
  const char *captions[INPUT_FIELD_COUNT];
  int rows[INPUT_FIELD_COUNT];
  int captionCols[INPUT_FIELD_COUNT];
  int inputCols[INPUT_FIELD_COUNT];
  int lengths[INPUT_FIELD_COUNT]; /* maximum characters */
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

/* The text buffer of field in inputData. */
static inline char *funcFieldText(char *inputData, int field) {
  return inputData + field * INPUT_FIELD_SIZE;
}

static inline const char *funcFieldText(const char *inputData, int field) {
  return inputData + field * INPUT_FIELD_SIZE;
}

#endif
