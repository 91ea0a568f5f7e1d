/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include <stdarg.h>
#include <stdio.h>

// Draws the entry form into a curses window and keeps a copy of each message by position, so that
// a repaint can print it again after the window was erased. Showing and repainting both go through
// one printing step, which also notes the row a long message ran onto; clearing uses that note and
// empties the copies. Most of these functions move the window's cursor, and only the start form
// refreshes the window itself.
enum { MESSAGE_SIZE = 160 }; /* the longest message with its number, and more */

/* The row and the columns that the last message wrapped onto. */
static int g_spillRow = -1;
static int g_spillCols = 0;

/* The messages on screen, by position, for a repaint. */
static char g_messages[SCREEN_POSITION_COUNT][MESSAGE_SIZE];

int g_borderShown = 0;

int funcBuildInitialScreen(WINDOW *window, const ScreenTextLayout *texts, const InputFieldLayout *fields) {
  mvwaddstr(window, texts->rows[POSITION_TITLE], texts->cols[POSITION_TITLE], texts->texts[TEXT_TITLE]);
  mvwaddstr(window, texts->rows[POSITION_TAB_HELP], texts->cols[POSITION_TAB_HELP], texts->texts[TEXT_TAB_HELP]);
  mvwaddstr(window, texts->rows[POSITION_KEY_HELP], texts->cols[POSITION_KEY_HELP], texts->texts[TEXT_KEY_HELP]);
  for (int field = 0; field < INPUT_FIELD_COUNT; field++)
    mvwaddstr(window, fields->rows[field], fields->captionCols[field], fields->captions[field]);
  // Blanks the fields' texts too, so a repaint must draw them again afterwards.
  for (int field = 0; field < INPUT_FIELD_COUNT; field++) funcFillField(window, fields, field);
  wmove(window, fields->rows[0], fields->inputCols[0]);
  return 0;
}

void funcShowStartForm(WINDOW *window, int recordCount) {
  funcBuildInitialScreen(window, &screenText, &fieldLayout);
  funcShowMessage(window, &screenText, POSITION_SAVE_MESSAGE, "Records read and sorted: %d\n", recordCount);
  // Printing the message moved the cursor, so it goes back to the first field.
  wmove(window, fieldLayout.rows[0], fieldLayout.inputCols[0]);
  wrefresh(window);
}

void funcFillField(WINDOW *window, const InputFieldLayout *fields, int field) {
  wattron(window, COLOR_PAIR(2));
  // An empty string padded to the field's length: a length of 5 gives five blanks.
  mvwprintw(window, fields->rows[field], fields->inputCols[field], "%*s", fields->lengths[field], "");
  wattroff(window, COLOR_PAIR(2));
}

void funcRedrawField(WINDOW *window, const InputFieldLayout *fields, int field, const char *text) {
  funcFillField(window, fields, field);
  mvwaddnstr(window, fields->rows[field], fields->inputCols[field], text, fields->lengths[field]);
}

/* Prints text at the message position and notes what it wrapped onto. */
static void funcPrintMessage(WINDOW *window, const ScreenTextLayout *texts, int position, const char *text) {
  int row = texts->rows[position];
  mvwaddstr(window, row, texts->cols[position], text);
  int endRow, endCol;
  getyx(window, endRow, endCol);
  // From column 2 of an 80-column window, 100 characters fill 78 columns and leave 22 on the next
  // row, so endCol is 22. A text ending in a newline stops at column 0 and counts as no spill.
  if (endRow > row && endCol > 0) {
    g_spillRow = endRow;
    g_spillCols = endCol;
  }
}

void funcShowMessage(WINDOW *window, const ScreenTextLayout *texts, int position, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // Cuts the text to 159 characters and a terminator.
  vsnprintf(g_messages[position], MESSAGE_SIZE, format, arguments);
  va_end(arguments);
  funcPrintMessage(window, texts, position, g_messages[position]);
}

void funcShowMessagesAgain(WINDOW *window, const ScreenTextLayout *texts) {
  for (int position = 0; position < SCREEN_POSITION_COUNT; position++)
    if (g_messages[position][0] != '\0') funcPrintMessage(window, texts, position, g_messages[position]);
}

void funcClearMessages(WINDOW *window, const ScreenTextLayout *texts) {
  wmove(window, texts->rows[POSITION_FIELD_MESSAGE], texts->cols[POSITION_FIELD_MESSAGE]);
  wclrtoeol(window);
  wmove(window, texts->rows[POSITION_SAVE_MESSAGE], texts->cols[POSITION_SAVE_MESSAGE]);
  wclrtoeol(window);
  // An emptied text is skipped by the next repaint.
  g_messages[POSITION_FIELD_MESSAGE][0] = '\0';
  g_messages[POSITION_SAVE_MESSAGE][0] = '\0';
  if (g_spillRow >= 0) {
    mvwprintw(window, g_spillRow, 0, "%*s", g_spillCols, "");
    // Marks the spill as blanked, so that a later clear leaves that row alone.
    g_spillRow = -1;
  }
}
