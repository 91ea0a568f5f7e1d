/* SPDX-License-Identifier: MIT */
#include "editLines.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "common/retryCalls.h"
#include "quill.h"

int funcOpenEditInput(EditInput *input, const char *name) {
  input->fd = open(name, O_RDONLY | O_CLOEXEC);
  input->at = 0;
  input->end = 0;
  input->ended = false;
  input->failed = false;
  input->begun = false;
  return input->fd >= 0;
}

void funcCloseEditInput(EditInput *input) {
  if (input->fd >= 0) close(input->fd);
  input->fd = -1;
}

/* Reads the next block once the last one is used up: 1 while bytes wait.
   A failed read, like a C stream's, may be followed by one that works. */
static int funcFillBlock(EditInput *input) {
  if (input->at < input->end) return 1;
  if (input->ended) return 0;
  const ssize_t got = funcReadSome(input->fd, input->block, sizeof input->block);
  if (got <= 0) {
    if (got == 0) input->ended = true;
    if (got < 0) input->failed = true;
    return 0;
  }
  input->at = 0;
  input->end = (size_t)got;
  if (!input->begun) {
    static const char byteOrderMark[] = "\xEF\xBB\xBF";
    const size_t markSize = sizeof byteOrderMark - 1;
    if (input->end >= markSize && memcmp(input->block, byteOrderMark, markSize) == 0) input->at = markSize;
    input->begun = true;
    if (input->at == input->end) return funcFillBlock(input);
  }
  return 1;
}

/* Consumes the rest of a line that did not fit, through its LF; returns
   fgets_wrapper's verdict on it: FGETS_LINE when it was nothing or a lone
   CR (*bareCr then 1), else FGETS_LINE_TOO_LONG. */
static int funcConsumeRest(EditInput *input, int *bareCr) {
  size_t rest = 0;
  char last = 0;
  while (funcFillBlock(input)) {
    const char *from = input->block + input->at;
    const size_t available = input->end - input->at;
    const char *lineEnd = (const char *)memchr(from, '\n', available);
    const size_t taken = lineEnd == NULL ? available : (size_t)(lineEnd - from);
    if (taken > 0) last = from[taken - 1];
    rest += taken;
    input->at += taken;
    if (lineEnd != NULL) {
      input->at++;
      break;
    }
  }
  *bareCr = rest == 1 && last == '\r';
  return rest == 0 || *bareCr ? FGETS_LINE : FGETS_LINE_TOO_LONG;
}

EditLine funcReadEditInputLine(EditInput *input, char *buffer, int size) {
  const size_t room = (size_t)size - 1;
  size_t count = 0;
  bool lineEnded = false;
  bool readFailed = false;
  while (count < room) {
    if (!funcFillBlock(input)) {
      readFailed = input->at == input->end && !input->ended;
      break;
    }
    const char *from = input->block + input->at;
    size_t take = input->end - input->at;
    if (take > room - count) take = room - count;
    const char *lineEnd = (const char *)memchr(from, '\n', take);
    if (lineEnd != NULL) take = (size_t)(lineEnd - from);
    memcpy(buffer + count, from, take);
    count += take;
    input->at += take;
    if (lineEnd != NULL) {
      input->at++;
      lineEnded = true;
      break;
    }
  }
  /* fgets gives nothing for a line cut by a failed read, nor at the end */
  if (readFailed || (count == 0 && !lineEnded)) return EditLine{FGETS_END_OF_INPUT, 0};
  const bool holdsNul = memchr(buffer, '\0', count) != NULL;
  int result = holdsNul ? FGETS_LINE_HOLDS_NUL : FGETS_LINE;
  int bareCr = 0;
  if (!lineEnded) {
    const int rest = funcConsumeRest(input, &bareCr);
    if (rest == FGETS_LINE_TOO_LONG) result = rest;
  }
  if (result != FGETS_LINE_TOO_LONG && !bareCr && count > 0 && buffer[count - 1] == '\r') count--;
  buffer[count] = '\0';
  if (!holdsNul) return EditLine{result, count};
  const size_t shown = strlen(buffer);
  if (result == FGETS_LINE_HOLDS_NUL) {
    /* NULs at the very end stay: they cannot be told from the line end */
    size_t end = count;
    while (end > 0 && buffer[end - 1] == '\0') end--;
    for (size_t i = 0; i < end; i++)
      if (buffer[i] == '\0') buffer[i] = '\x7f';
  }
  return EditLine{result, shown};
}
