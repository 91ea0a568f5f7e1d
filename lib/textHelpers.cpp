/* SPDX-License-Identifier: MIT */
#include "quill.h"

#include <ctype.h>
#include <string.h>

extern "C" int fgets_wrapper(char *buffer, int size, FILE *stream) {
  if (buffer == NULL || size <= 0) return FGETS_END_OF_INPUT;
  // The buffer is filled with a non-zero byte first, so that the last NUL
  // after the read is the terminator: a NUL byte inside the line cannot hide
  // the line end.
  memset(buffer, '\n', (size_t)size);
  if (size == 1) {
    buffer[0] = '\0';
  } else if (fgets(buffer, size, stream) == NULL) {
    buffer[0] = '\0';
    return FGETS_END_OF_INPUT;
  }
  size_t length = (size_t)((const char *)memrchr(buffer, '\0', (size_t)size) - buffer);
  const int whole = memchr(buffer, '\0', length) == NULL ? FGETS_LINE : FGETS_LINE_HOLDS_NUL;
  if (length > 0 && buffer[length - 1] == '\n') {
    buffer[--length] = '\0';
  } else {
    // No line end in the buffer: the line is longer, or it is the last line.
    // Consume the rest; a rest of nothing, or the CR of a CR LF, still makes
    // a whole line.
    int overflow = 0;
    int lastOverflowChar = 0;
    int c;
    while ((c = getc_unlocked(stream)) != EOF && c != '\n') {
      overflow++;
      lastOverflowChar = c;
    }
    if (size == 1 && overflow == 0 && c == EOF) return FGETS_END_OF_INPUT;
    if (overflow > 1 || (overflow == 1 && lastOverflowChar != '\r')) return FGETS_LINE_TOO_LONG;
    if (overflow == 1) return whole;
  }
  if (length > 0 && buffer[length - 1] == '\r') buffer[--length] = '\0';
  return whole;
}

extern "C" void libTrimWhiteSpace(char *destination, int destinationSize, const char *source) {
  if (destination == NULL || destinationSize <= 0) return;
  destination[0] = '\0';
  if (source == NULL) return;
  while (*source != '\0' && isspace((unsigned char)*source)) source++;
  size_t length = strlen(source);
  while (length > 0 && isspace((unsigned char)source[length - 1])) length--;
  if (length > (size_t)destinationSize - 1) length = (size_t)destinationSize - 1;
  memcpy(destination, source, length);
  destination[length] = '\0';
}

namespace {

// isdigit: '0' to '9' in every locale.
bool isDecimalDigit(char c) { return (unsigned char)(c - '0') < 10; }

}  // namespace

extern "C" char isNumeric(const char *text, char mode) {
  if (text == NULL) return '0';
  const char *p = text;
  while (isDecimalDigit(*p)) p++;
  const bool digitsBeforePoint = p != text;
  if (*p == '\0') return digitsBeforePoint ? '1' : '0';
  if (*p != '.' || mode != '1') return '0';
  const char *decimals = ++p;
  while (isDecimalDigit(*p)) p++;
  if (*p != '\0') return '0';
  return digitsBeforePoint || p != decimals ? '1' : '0';
}

extern "C" char funcTestPC(const char *text) {
  if (text == NULL) return '0';
  for (int i = 0; i < 6; i++) {
    unsigned char c = (unsigned char)text[i];
    if (c == '\0') return '0';
    bool wantLetter = (i % 2) == 0;
    if (wantLetter ? !isalpha(c) : !isdigit(c)) return '0';
  }
  return text[6] == '\0' ? '1' : '0';
}

extern "C" void funcToUpperCase(char *text, int length) {
  if (text == NULL) return;
  for (int i = 0; i < length && text[i] != '\0'; i++) text[i] = (char)toupper((unsigned char)text[i]);
}
