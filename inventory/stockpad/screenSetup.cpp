/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include "common/fatalEnd.h"

enum { RESTORE_TEXT_SIZE = 512 };

/* The signals that end the run by default. */
static const int g_endingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

/* What a signal that ends the run needs to give the terminal back, ready
   before it can come: the modes of standard input and output as they were
   before curses started, and the strings that leave curses' attributes,
   colours, cursor, keypad and screen, as the end of curses sends them. */
static struct termios g_shellModes[2];
static int g_shellModesSaved[2];
static char g_restoreText[RESTORE_TEXT_SIZE];
static volatile sig_atomic_t g_restoreLength = 0;

/* Only what is safe in a signal handler: write, tcsetattr, raise. The
   signal, no longer caught, ends the process once the handler returns. */
static void funcRestoreTerminalOnSignal(int signalNumber) {
  if (g_restoreLength > 0 && write(STDOUT_FILENO, g_restoreText, (size_t)g_restoreLength) < 0) {
    /* the terminal is gone: nothing left to restore on it */
  }
  for (int fd = STDIN_FILENO; fd <= STDOUT_FILENO; fd++)
    if (g_shellModesSaved[fd]) tcsetattr(fd, TCSADRAIN, &g_shellModes[fd]);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

/* Caught before curses starts, so that curses keeps its hands off them. */
static void funcCatchEndingSignals(void) {
  for (int fd = STDIN_FILENO; fd <= STDOUT_FILENO; fd++) g_shellModesSaved[fd] = tcgetattr(fd, &g_shellModes[fd]) == 0;
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = funcRestoreTerminalOnSignal;
  sigfillset(&action.sa_mask);
  for (int signalNumber : g_endingSignals) sigaction(signalNumber, &action, NULL);
}

/* Appends the terminal's string for capability, when it has one and it fits. */
static void funcAppendCapability(size_t *length, const char *text) {
  if (text == NULL || text == (const char *)-1) return;
  size_t size = strlen(text);
  if (size > sizeof g_restoreText - *length) return;
  memcpy(g_restoreText + *length, text, size);
  *length += size;
}

/* Composed once curses knows the terminal. */
static void funcComposeRestoreText(void) {
  static const char *const leaving[] = {"sgr0", "op", "oc"};
  static const char *const leavingAfterTheCursor[] = {"cnorm", "rmkx", "rmcup"};
  size_t length = 0;
  for (const char *name : leaving) funcAppendCapability(&length, tigetstr(name));
  const char *move = tigetstr("cup");
  if (move != NULL && move != (const char *)-1) funcAppendCapability(&length, tiparm(move, LINES - 1, 0));
  for (const char *name : leavingAfterTheCursor) funcAppendCapability(&length, tigetstr(name));
  g_restoreLength = (sig_atomic_t)length;
}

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

/* The end of a run that has no terminal to draw the form on. */
#define NO_TERMINAL_MESSAGE(missing) \
  "\nError: stockpad needs a terminal: " missing ", the process is terminating abnormally\n"

void funcCheckTerminal(void) {
  if (!isatty(STDIN_FILENO)) funcFatalEnd(1, NO_TERMINAL_MESSAGE("standard input is not one"));
  if (!isatty(STDOUT_FILENO)) funcFatalEnd(1, NO_TERMINAL_MESSAGE("standard output is not one"));
  const char *type = getenv("TERM");
  if (type == NULL || type[0] == '\0') funcFatalEnd(1, NO_TERMINAL_MESSAGE("TERM is not set"));
  /* What curses will ask of the terminal's description, asked without a
     word from curses: found, and able to place the cursor. */
  int found = 0;
  if (setupterm(type, STDOUT_FILENO, &found) != OK) {
    if (found == 1) funcFatalEnd(1, NO_TERMINAL_MESSAGE("the terminal type %.64s cannot show a form"), type);
    funcFatalEnd(1, NO_TERMINAL_MESSAGE("the terminal type %.64s is unknown"), type);
  }
  del_curterm(cur_term);
}

WINDOW *funcStartScreen(void) {
  funcCatchEndingSignals();
  initscr();
  funcComposeRestoreText();
  noecho();
  cbreak();
  refresh();
  funcSetUpColours();
  int rows, cols;
  getmaxyx(stdscr, rows, cols);
  if (rows < FORM_ROWS || cols < FORM_COLS) {
    funcEndScreen();
    funcFatalEnd(1, FORM_SIZE_NEEDED " and restart the program.\n");
  }
  WINDOW *window = newwin(FORM_ROWS, FORM_COLS, 0, 0);
  if (window == NULL) {
    funcEndScreen();
    funcFatalEnd(1, "\nError: not enough memory for the screen, the process is terminating abnormally\n");
  }
  wbkgd(window, COLOR_PAIR(1));
  wclear(window);
  box(window, 0, 0);
  g_borderShown = 1;
  keypad(window, TRUE);
  return window;
}

void funcEndScreen(void) {
  g_restoreLength = 0; /* curses gives the terminal back itself */
  endwin();
}
