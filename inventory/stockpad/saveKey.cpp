#include "fieldChecks.h"
#include "inventoryIndex.h"
#include "inventoryRecord.h"
#include "inventoryStore.h"
#include "common/growableArray.h"
#include "common/reportStream.h"
#include "screen.h"

int funcEditStoreFieldData(const char *inputData, WINDOW *window, const ScreenTextLayout *texts,
                           const InputFieldLayout *fields) {
  int invalidField = funcCheckFields(inputData);
  if (invalidField == FIELDS_VALID) return 0;
  funcShowMessage(window, texts, POSITION_FIELD_MESSAGE, FIELD_INVALID_MESSAGE, fields->captions[invalidField]);
  return 1;
}

int funcHandleSaveKey(WINDOW *window, FILE *file, const char *inputData) {
  if (funcEditStoreFieldData(inputData, window, &screenText, &fieldLayout) == 1) {
    funcShowMessage(window, &screenText, POSITION_SAVE_MESSAGE, SAVE_REFUSED_MESSAGE);
    return 0;
  }
  switch (funcStoreRecord(file)) {
    case STORE_DUPLICATE:
      funcShowMessage(window, &screenText, POSITION_SAVE_MESSAGE, DUPLICATE_MESSAGE, invRec.invNo);
      return 0;
    case STORE_WRITE_FAILED:
      funcEndScreen();
      printf(WRITE_ERROR_MESSAGE, INVENTORY_FILE_NAME);
      funcExitReport(WRITE_ERROR_STATUS);
    case STORE_OUT_OF_MEMORY: funcExitAfterScreen(KEY_ARRAY_OUT_OF_MEMORY_MESSAGE, OUT_OF_MEMORY_STATUS);
    case STORE_ADDED: break;
  }
  funcShowMessage(window, &screenText, POSITION_FIELD_MESSAGE, RECORD_ADDED_MESSAGE, invRec.invNo);
  wrefresh(window);
  /* The sort's trace goes to the terminal behind the form: repaint it whole. */
  if (funcSortIndex()) clearok(curscr, TRUE);
  return 1;
}
