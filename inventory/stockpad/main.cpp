/* stockpad: keys inventory items on a full-screen form into invData.dat. */
#include <stdio.h>

#include "inventoryIndex.h"
#include "inventoryStore.h"
#include "screen.h"

int main(void) {
  FILE *file = funcStartInventory();
  WINDOW *window = funcStartScreen();
  funcShowStartForm(window, g_numElements);
  funcRunForm(window, file);
  funcEndScreen();
  fclose(file);
  return 0;
}
