/* stockpad: keys inventory items on a full-screen form into invData.dat. */
#include <stdio.h>

#include "common/reportStream.h"
#include "inventoryIndex.h"
#include "inventoryStore.h"
#include "screen.h"

int main(void) {
  funcStartReport(); /* a closed pipe fails the drawing instead of killing the form */
  FILE *file = funcStartInventory();
  WINDOW *window = funcStartScreen();
  funcShowStartForm(window, g_numElements);
  funcRunForm(window, file);
  funcEndScreen();
  fclose(file);
  return 0;
}
