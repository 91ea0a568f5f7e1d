/* SPDX-License-Identifier: MIT */
/* Field splitting for the comma-separated input lines of the edit programs. */
#ifndef QUILL_LINE_FIELDS_H
#define QUILL_LINE_FIELDS_H

#include <stddef.h>

/* Where a field of a line ends: at a comma, or at a comma, CR or LF. */
enum FieldEnd { FIELD_ENDS_AT_COMMA, FIELD_ENDS_AT_COMMA_OR_LINE_END };

/* Splits the next field off *cursor in place, where ends says, and advances
   *cursor past it (to NULL after the last field); *length receives the
   field's length, and *belowComma whether it holds a byte below ',' (a
   blank, a control byte). Once the line is used up every further field is
   the empty text, so a short line never makes a caller read past its end. A
   field of length 0 must not be written; any other lies in the line and may
   be changed in place. */
static inline char *funcSplitFieldScanning(char **cursor, FieldEnd ends, size_t *length, bool *belowComma) {
  static char emptyField[1] = {'\0'};
  *length = 0;
  *belowComma = false;
  if (*cursor == NULL) return emptyField;
  char *field = *cursor;
  char *end = field;
  for (;; end++) {
    /* A byte above ',' (a digit, a letter, a point) ends nothing. */
    const char c = *end;
    if ((unsigned char)c > ',') continue;
    if (c == ',' || c == '\0') break;
    if (ends == FIELD_ENDS_AT_COMMA_OR_LINE_END && (c == '\r' || c == '\n')) break;
    *belowComma = true;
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

/* funcSplitFieldScanning without what the field holds. */
static inline char *funcSplitFieldOfLength(char **cursor, FieldEnd ends, size_t *length) {
  bool belowComma;
  return funcSplitFieldScanning(cursor, ends, length, &belowComma);
}

/* White space of the C locale, the one the programs run in: blank, \t to \r. */
static inline int funcIsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/* Trims the white space around a field of length bytes in place, as
   libTrimWhiteSpace does: returns its first character, ends it after its
   last one and leaves its new length in *length. The field must be one that
   funcSplitFieldOfLength split off with a length above 0. */
static inline const char *funcTrimField(char *field, size_t *length) {
  size_t len = *length;
  while (len > 0 && funcIsWhiteSpace(field[0])) {
    field++;
    len--;
  }
  while (len > 0 && funcIsWhiteSpace(field[len - 1])) len--;
  field[len] = '\0';
  *length = len;
  return field;
}

/* A field split off and trimmed: its text, ended after its last character,
   and its length; empty when it had no character at all (one of white space
   only is not empty, and trimmed to nothing). */
struct TrimmedField {
  const char *text;
  size_t length;
  bool empty;
};

/* Splits the next field off as funcSplitFieldOfLength does and trims it as
   funcTrimField does; a field without white space, the usual one, is
   already trimmed. */
static inline TrimmedField funcSplitTrimmedField(char **cursor, FieldEnd ends) {
  size_t length;
  bool belowComma;
  char *field = funcSplitFieldScanning(cursor, ends, &length, &belowComma);
  if (length == 0) return TrimmedField{field, 0, true};
  if (!belowComma) return TrimmedField{field, length, false};
  const char *text = funcTrimField(field, &length);
  return TrimmedField{text, length, false};
}

/* What isNumeric(text, '0') says of a field of length bytes that funcTrimField
   gave: 1 when they are all digits, one at least. */
static inline int funcIsDigitField(const char *text, size_t length) {
  for (size_t i = 0; i < length; i++)
    if ((unsigned char)(text[i] - '0') > 9) return 0;
  return length > 0;
}

/* funcSplitFieldOfLength without the length. The result must not be written. */
static inline char *funcSplitField(char **cursor, FieldEnd ends) {
  size_t length;
  return funcSplitFieldOfLength(cursor, ends, &length);
}

#endif
