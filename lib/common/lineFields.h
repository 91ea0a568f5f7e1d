/* Field splitting for the comma-separated input lines of the edit programs. */
#ifndef QUILL_LINE_FIELDS_H
#define QUILL_LINE_FIELDS_H

#include <string.h>

/* Splits the next field off *cursor in place, at the first character of
   delimiters, and advances *cursor past it (to NULL after the last field).
   Once the line is used up every further field is the empty text, so a short
   line never makes a caller read past its end. The result must not be written. */
static inline char *funcSplitField(char **cursor, const char *delimiters) {
  static char emptyField[1] = {'\0'};
  if (*cursor == NULL) return emptyField;
  char *field = *cursor;
  char *end = strpbrk(field, delimiters);
  if (end == NULL) {
    *cursor = NULL;
  } else {
    *end = '\0';
    *cursor = end + 1;
  }
  return field;
}

#endif
