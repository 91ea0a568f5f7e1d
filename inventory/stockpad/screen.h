/* SPDX-License-Identifier: MIT */
/* The curses side of the entry form: terminal set-up, drawing, the editing
   keys, the save key and the main loop. */
#ifndef STOCKPAD_SCREEN_H
#define STOCKPAD_SCREEN_H

#include <curses.h>
#include <stdio.h>

#include "formLayout.h"

enum { FORM_ROWS = 30, FORM_COLS = 80 };

/* The start of the line that a terminal too small for the form shows. */
#define FORM_SIZE_NEEDED \
  "This program needs a terminal of at least 80 columns by 30 rows: please enlarge the terminal window"

/* The field that has the cursor (0 to 4) and the cursor's offset in it. */
extern int intCurrentInputField;
extern int intCurrentColOffset;

/* Ends the run (message, status 1) unless standard input and output are a
   terminal whose type TERM names one that curses can drive. Called before
   any file is opened. */
void funcCheckTerminal(void);

/* Starts curses with the form's colours and creates the bordered 30 x 80
   window; from here on a fatal end restores the terminal first. A smaller
   terminal is refused: message and status 1. */
WINDOW *funcStartScreen(void);

/* Restores the terminal. */
void funcEndScreen(void);

/* 1 while the border drawn at start-up stands (F3 erases it). */
extern int g_borderShown;

/* The next key from window. A read that fails for good (no key for a few
   reads in a row while standard input is at its end or the terminal has
   gone) ends the run: terminal restored, message, status 1. */
int funcReadKey(WINDOW *window);

/* KEY_RESIZE: below 80 x 30 the form gives way to the enlarge message
   (returns 0: wait for the next resize); at 80 x 30 or more the whole form
   is painted again with the fields' texts, the messages and the cursor as
   they were (returns 1). */
int funcHandleResize(WINDOW *window, const char *inputData, int cursorRow, int cursorCol);

int funcBuildInitialScreen(WINDOW *window, const ScreenTextLayout *texts, const InputFieldLayout *fields);

/* The initial form with the record count, the cursor in the first field. */
void funcShowStartForm(WINDOW *window, int recordCount);

/* Blanks over the field's length in colour pair 2, then its text in the
   window's colours. */
void funcRedrawField(WINDOW *window, const InputFieldLayout *fields, int field, const char *text);

/* Blanks over the field's length in colour pair 2. */
void funcFillField(WINDOW *window, const InputFieldLayout *fields, int field);

/* Prints a message at one of the message positions. */
void funcShowMessage(WINDOW *window, const ScreenTextLayout *texts, int position, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

/* Prints the messages that stand on screen once more. */
void funcShowMessagesAgain(WINDOW *window, const ScreenTextLayout *texts);

/* Clears the two message rows from column 2 to the end of the line, and what
   a message too long for its row wrapped onto the next one. */
void funcClearMessages(WINDOW *window, const ScreenTextLayout *texts);

int funcHandleKeystroke(WINDOW *window, const InputFieldLayout *fields, char *inputData, int key);

/* 0 when every field passed and invRec is filled; 1 after showing the
   message of the first invalid field. */
int funcEditStoreFieldData(const char *inputData, WINDOW *window, const ScreenTextLayout *texts,
                           const InputFieldLayout *fields);

/* F2: checks the fields and stores the record. Returns 1 when it was added. */
int funcHandleSaveKey(WINDOW *window, FILE *file, const char *inputData);

/* Runs the form until F1. */
void funcRunForm(WINDOW *window, FILE *file);

#endif
