/* SPDX-License-Identifier: MIT */
#include "screen.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "common/fatalEnd.h"

enum { FAILED_READS_BEFORE_CHECK = 3 };

/* Whether the keyboard is gone: standard input at its end, hung up or
   failing. A byte that is there after all goes back to curses. */
static int funcKeyboardGone(void) {
  struct pollfd input = {STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) < 0) return errno != EINTR;
  if (input.revents & POLLIN) {
    unsigned char byte;
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) {
      ungetch(byte);
      return 0;
    }
    return got == 0 || (errno != EINTR && errno != EAGAIN);
  }
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int funcReadKey(WINDOW *window) {
  int failedReads = 0;
  for (;;) {
    int key = wgetch(window);
    if (key != ERR) return key;
    if (++failedReads >= FAILED_READS_BEFORE_CHECK && funcKeyboardGone()) {
      funcEndScreen();
      funcFatalEnd(1, "\nError: no more keys can be read from the terminal, the process is terminating abnormally\n");
    }
  }
}
