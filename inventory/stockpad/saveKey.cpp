/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include "common/fatalEnd.h"
#include "fieldText.h"
#include "inventoryStore.h"

int funcEditStoreFieldData(const char *inputData, WINDOW *window, const ScreenTextLayout *texts,
                           const InputFieldLayout *fields) {
  int invalidField = funcCheckFields(inputData, &invRec);
  if (invalidField == FIELDS_VALID) return 0;
  funcShowMessage(window, texts, POSITION_FIELD_MESSAGE, "The data in the field: %s is invalid",
                  fields->captions[invalidField]);
  return 1;
}

/* The window of the save under way, and whether it said that it waits. */
static WINDOW *g_savingWindow = NULL;
static int g_waitingShown = 0;

/* The save waits for another run that holds invData.dat. */
static void funcShowWaiting(void) {
  funcShowMessage(g_savingWindow, &screenText, POSITION_SAVE_MESSAGE,
                  "Waiting for file %s, in use by another run . . .", INVENTORY_FILE_NAME);
  wrefresh(g_savingWindow);
  g_waitingShown = 1;
}

static void funcClearWaiting(void) {
  if (g_waitingShown) funcClearMessages(g_savingWindow, &screenText);
  g_waitingShown = 0;
}

/* Shown before the sort writes its trace. */
static void funcShowAdded(void) {
  funcClearWaiting();
  funcShowMessage(g_savingWindow, &screenText, POSITION_FIELD_MESSAGE,
                  "The record was added for inventory number:  %d. Hit 'enter' to continue", invRec.invNo);
  wrefresh(g_savingWindow);
}

/* The sort's trace went to the terminal behind the form: repaint it whole. */
static void funcRepaintAfterTrace(void) { clearok(curscr, TRUE); }

int funcHandleSaveKey(WINDOW *window, FILE *file, const char *inputData) {
  if (funcEditStoreFieldData(inputData, window, &screenText, &fieldLayout) == 1) {
    funcShowMessage(window, &screenText, POSITION_SAVE_MESSAGE,
                    "An error was encountered within an input field, record was not saved.");
    return 0;
  }
  static const StoreNotices notices = {funcShowWaiting, funcShowAdded, funcRepaintAfterTrace};
  g_savingWindow = window;
  g_waitingShown = 0;
  StoreResult result = funcStoreRecord(file, &notices);
  funcClearWaiting();
  /* Any other result ends the program: the terminal is given back first. */
  if (result != STORE_DUPLICATE && result != STORE_ADDED) funcEndScreen();
  switch (result) {
    case STORE_ADDED: return 1;
    case STORE_DUPLICATE:
      funcShowMessage(window, &screenText, POSITION_SAVE_MESSAGE,
                      "A record already exists with inventory number %d, record was not added to the masterfile.",
                      invRec.invNo);
      return 0;
    case STORE_WRITE_FAILED:
    case STORE_FILE_GONE:
      funcFatalEnd(101, "\nError 101: Unable to write record to file %s, process is terminating abnormally . . .\n",
                   INVENTORY_FILE_NAME);
    case STORE_OPEN_FAILED: funcEndInventoryOpenError();
    case STORE_READ_FAILED: funcEndInventoryReadError();
    case STORE_OUT_OF_MEMORY: funcEndOutOfKeyMemory();
  }
  return 0;
}
