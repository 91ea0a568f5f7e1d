/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include "common/fatalEnd.h"

/* Colours of terminals with more than 15 colours: the window in 14 on 15, the
   empty input positions in 14 on 13. */
static void funcSetUpColours(void) {
  start_color();
  use_default_colors();
  if (can_change_color() && COLORS > 15) {
    init_color(15, 157, 157, 157);
    init_color(14, 200, 1000, 0);
    init_color(13, 1000, 800, 0);
  }
  if (COLORS > 15) {
    init_pair(1, 14, 15);
    init_pair(2, 14, 13);
  } else {
    init_pair(1, COLOR_BLUE, COLOR_RED);
  }
}

WINDOW *funcStartScreen(void) {
  initscr();
  g_beforeFatalEnd = funcEndScreen;
  noecho();
  cbreak();
  refresh();
  funcSetUpColours();
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  if (rows < FORM_ROWS || cols < FORM_COLS) funcFatalEnd(1, FORM_SIZE_NEEDED " and restart the program.\n");
  WINDOW *window = newwin(FORM_ROWS, FORM_COLS, 0, 0);
  if (window == NULL)
    funcFatalEnd(1, "\nError: not enough memory for the screen, the process is terminating abnormally\n");
  wbkgd(window, COLOR_PAIR(1));
  wclear(window);
  box(window, 0, 0);
  g_borderShown = 1;
  keypad(window, TRUE);
  return window;
}

void funcEndScreen(void) { endwin(); }
