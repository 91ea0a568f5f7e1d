/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include <string.h>

#include "inventoryStore.h"

/* The form after a save or F3: fields empty, cursor at the first field. */
static void funcResetForm(WINDOW *window, char *inputData) {
  funcBuildInitialScreen(window, &screenText, &fieldLayout);
  intCurrentColOffset = 0;
  intCurrentInputField = 0;
  // Clears every byte, not just the first of each field, because bytes behind a text must stay
  // NUL.
  memset(inputData, 0, INPUT_DATA_SIZE);
}

void funcRunForm(WINDOW *window, FILE *file) {
  char inputData[INPUT_DATA_SIZE] = {0};
  int running = 1;
  int recordAdded = 0;
  int formShown = 1; /* 0 while the terminal is too small for it */
  int cursorRow = 0;
  int cursorCol = 0;
  while (running) {
    // Taken before the key is read, so that the resize handler gets the cursor's place in the
    // form. While the form is hidden, the last known place is kept.
    if (formShown) getyx(window, cursorRow, cursorCol);
    int key = funcReadKey(formShown ? window : stdscr);
    if (key == KEY_RESIZE) {
      formShown = funcHandleResize(window, inputData, cursorRow, cursorCol);
      continue;
    }
    // With the form hidden, F1 still leaves; other keys are dropped so that nothing is typed
    // unseen.
    if (!formShown) {
      if (key == KEY_F(1)) running = 0;
      continue;
    }
    // A saved record stays on screen until the next key. That key first empties the form and is
    // then handled below as usual.
    if (recordAdded) {
      funcResetForm(window, inputData);
      memset(&invRec, 0, sizeof invRec);
      funcClearMessages(window, &screenText);
      wmove(window, fieldLayout.rows[0], fieldLayout.inputCols[0]);
      recordAdded = 0;
    }
    funcClearMessages(window, &screenText);
    wmove(window, fieldLayout.rows[intCurrentInputField], fieldLayout.inputCols[intCurrentInputField]);
    switch (key) {
      case KEY_F(1): running = 0; continue;
      case KEY_F(2): recordAdded = funcHandleSaveKey(window, file, inputData); break;
      case KEY_F(3):
        werase(window);
        // The erase takes the border with it, so the flag must drop before the form is rebuilt.
        g_borderShown = 0;
        funcResetForm(window, inputData);
        break;
      default: funcHandleKeystroke(window, &fieldLayout, inputData, key); break;
    }
    wrefresh(window);
  }
}
