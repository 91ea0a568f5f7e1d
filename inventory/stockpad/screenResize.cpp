/* SPDX-License-Identifier: MIT */
#include "screen.h"

/* The form gives way to the enlarge message on the standard screen. */
static void funcShowEnlargeMessage(void) {
  werase(stdscr);
  mvwaddstr(stdscr, 0, 0, FORM_SIZE_NEEDED ".");
  keypad(stdscr, TRUE);
  wrefresh(stdscr);
}

int funcHandleResize(WINDOW *window, const char *inputData, int cursorRow, int cursorCol) {
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  if (rows < FORM_ROWS || cols < FORM_COLS) {
    funcShowEnlargeMessage();
    return 0;
  }
  werase(stdscr);
  wnoutrefresh(stdscr);
  /* Curses cuts the window down to a smaller terminal and does not grow it back. */
  wresize(window, FORM_ROWS, FORM_COLS);
  werase(window);
  if (g_borderShown) box(window, 0, 0);
  funcBuildInitialScreen(window, &screenText, &fieldLayout);
  for (int field = 0; field < INPUT_FIELD_COUNT; field++)
    funcRedrawField(window, &fieldLayout, field, funcFieldText(inputData, field));
  funcShowMessagesAgain(window, &screenText);
  wmove(window, cursorRow, cursorCol);
  clearok(curscr, TRUE);
  wrefresh(window);
  return 1;
}
