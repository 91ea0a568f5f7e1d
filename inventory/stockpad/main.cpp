/* SPDX-License-Identifier: MIT */
/* stockpad: keys inventory items on a full-screen form into invData.dat. */
#include <stdio.h>

#include "common/reportBlock.h"
#include "inventoryIndex.h"
#include "inventoryStore.h"
#include "screen.h"
#include "common/programArguments.h"

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "A form (80 x 30 at least) that appends inventory items to invData.dat.");
  funcStartReport(); /* a closed pipe fails the drawing instead of killing the form */
  funcCheckTerminal();
  FILE *file = funcStartInventory();
  WINDOW *window = funcStartScreen();
  funcShowStartForm(window, g_numElements);
  funcRunForm(window, file);
  funcEndScreen();
  fclose(file);
  return 0;
}
