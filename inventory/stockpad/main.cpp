/* SPDX-License-Identifier: MIT */
/* stockpad: keys inventory items on a full-screen form into invData.dat. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "common/reportStream.h"
#include "inventoryIndex.h"
#include "inventoryStore.h"
#include "screen.h"
#include "common/programArguments.h"

/* A standard descriptor closed at the start is opened on /dev/null, so that
   invData.dat never takes its place. */
static void funcOpenClosedStandardDescriptors(void) {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
}

int main(int argc, char **argv) {
  funcTakeNoArguments(argc, argv, "A form (80 x 30 at least) that appends inventory items to invData.dat.");
  funcOpenClosedStandardDescriptors();
  funcStartReport(); /* a closed pipe fails the drawing instead of killing the form */
  FILE *file = funcStartInventory();
  WINDOW *window = funcStartScreen();
  funcShowStartForm(window, g_numElements);
  funcRunForm(window, file);
  funcEndScreen();
  fclose(file);
  return 0;
}
