/* SPDX-License-Identifier: MIT */
/* Field splitting for the comma-separated input lines of the edit programs. */
#ifndef QUILL_LINE_FIELDS_H
#define QUILL_LINE_FIELDS_H

#include <stddef.h>
#include <string.h>

/* Splits the next field off *cursor in place, at the first character of
   delimiters, and advances *cursor past it (to NULL after the last field);
   *length receives the field's length. Once the line is used up every
   further field is the empty text, so a short line never makes a caller
   read past its end. A field of length 0 must not be written; any other
   lies in the line and may be changed in place. */
static inline char *funcSplitFieldOfLength(char **cursor, const char *delimiters, size_t *length) {
  static char emptyField[1] = {'\0'};
  *length = 0;
  if (*cursor == NULL) return emptyField;
  char *field = *cursor;
  /* Fields are short and the delimiters few: a plain scan beats strpbrk's
     call. A byte above the greatest delimiter (a digit or a letter after
     ",\r\n") ends nothing and costs one comparison. */
  unsigned char greatest = 0;
  for (const char *d = delimiters; *d != '\0'; d++)
    if ((unsigned char)*d > greatest) greatest = (unsigned char)*d;
  char *end = field;
  for (; *end != '\0'; end++) {
    if ((unsigned char)*end > greatest) continue;
    const char *d = delimiters;
    while (*d != '\0' && *d != *end) d++;
    if (*d != '\0') break;
  }
  *length = (size_t)(end - field);
  if (*end == '\0') {
    *cursor = NULL;
  } else {
    *end = '\0';
    *cursor = end + 1;
  }
  return field;
}

/* White space of the C locale, the one the programs run in: blank, \t to \r. */
static inline int funcIsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/* funcSplitFieldOfLength without the length. The result must not be written. */
static inline char *funcSplitField(char **cursor, const char *delimiters) {
  size_t length;
  return funcSplitFieldOfLength(cursor, delimiters, &length);
}

#endif
