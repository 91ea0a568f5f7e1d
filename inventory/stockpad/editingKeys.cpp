/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include <string.h>

#include "fieldText.h"

// Applies one keystroke to the current field, keeping its text buffer, the screen and the cursor
// in step. These two globals carry the state between keys: the field being edited and the cursor's
// distance from that field's first column. Moving to a field sets the distance back to 0. The form
// loop resets both when it empties the form, and it refreshes the window after each handled key.
int intCurrentInputField = 0;
int intCurrentColOffset = 0;

/* Digits, letters, blank and full stop. */
static int funcIsTypeable(int key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || key == ' ' ||
         key == '.';
}

static void funcMoveToField(WINDOW *window, const InputFieldLayout *fields, int field) {
  intCurrentInputField = field;
  intCurrentColOffset = 0;
  wmove(window, fields->rows[field], fields->inputCols[field]);
}

/* A typed character: inserted inside the text (the field redrawn), or
   printed where the cursor stands. */
static void funcTypeCharacter(WINDOW *window, const InputFieldLayout *fields, char *text, char c) {
  int field = intCurrentInputField;
  int length = fields->lengths[field];
  int textLength = (int)strnlen(text, INPUT_FIELD_SIZE);
  int row = fields->rows[field];
  int col = fields->inputCols[field];
  // A full field takes nothing more, even with the cursor inside the text. Description stops at 25
  // characters, which leaves the 26th byte of its buffer for the terminator.
  if (intCurrentColOffset >= length || textLength >= length) return;
  // At the end of the text nothing has to shift, so a single mvwaddch replaces the redraw.
  if (textLength > 0 && intCurrentColOffset != textLength) {
    funcInsertFieldChar(text, length, intCurrentColOffset, c);
    funcRedrawField(window, fields, field, text);
    intCurrentColOffset++;
    wmove(window, row, col + intCurrentColOffset);
  } else {
    mvwaddch(window, row, col + intCurrentColOffset, (chtype)(unsigned char)c);
    funcInsertFieldChar(text, length, intCurrentColOffset, c);
    intCurrentColOffset++;
  }
}

int funcHandleKeystroke(WINDOW *window, const InputFieldLayout *fields, char *inputData, int key) {
  int field = intCurrentInputField;
  char *text = funcFieldText(inputData, field);
  int length = fields->lengths[field];
  int textLength = (int)strnlen(text, INPUT_FIELD_SIZE);
  int row = fields->rows[field];
  int col = fields->inputCols[field];
  switch (key) {
    case KEY_F(4):
      funcFillField(window, fields, field);
      // Clearing length bytes removes the whole value, because insertion never lets the text grow
      // past length.
      memset(text, 0, (size_t)length);
      funcMoveToField(window, fields, field);
      break;
    case '\t': funcMoveToField(window, fields, (field + 1) % INPUT_FIELD_COUNT); break;
    // Adding INPUT_FIELD_COUNT - 1 steps back without a negative remainder: from field 0, (0 + 4)
    // % 5 gives 4, the last field.
    case KEY_BTAB: funcMoveToField(window, fields, (field + INPUT_FIELD_COUNT - 1) % INPUT_FIELD_COUNT); break;
    case KEY_HOME: funcMoveToField(window, fields, field); break;
    case KEY_END:
      intCurrentColOffset = textLength;
      wmove(window, row, col + intCurrentColOffset);
      break;
    case KEY_LEFT:
      if (intCurrentColOffset > 0) wmove(window, row, col + --intCurrentColOffset);
      break;
    case KEY_RIGHT:
      // The bound is the field's length, not the text's, so the cursor may stand beyond the last
      // character.
      if (intCurrentColOffset < length) wmove(window, row, col + ++intCurrentColOffset);
      break;
    case KEY_BACKSPACE:
      if (intCurrentColOffset > 0) {
        // The character left of the cursor goes: at offset 3, position 2 is removed and the cursor
        // ends at offset 2.
        funcRemoveFieldChar(text, length, intCurrentColOffset - 1);
        funcRedrawField(window, fields, field, text);
        wmove(window, row, col + --intCurrentColOffset);
      }
      break;
    case KEY_DC:
      if (intCurrentColOffset < length) {
        funcRemoveFieldChar(text, length, intCurrentColOffset);
        funcRedrawField(window, fields, field, text);
        if (intCurrentColOffset > 0) intCurrentColOffset--;
        wmove(window, row, col + intCurrentColOffset);
      }
      break;
    default:
      // The filter tests the int key, so curses codes too large for a char never reach the cast.
      if (funcIsTypeable(key)) funcTypeCharacter(window, fields, text, (char)key);
      break;
  }
  return 0;
}
