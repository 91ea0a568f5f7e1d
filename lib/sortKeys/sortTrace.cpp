/* SPDX-License-Identifier: MIT */
// The trace table of the key sort. Rows are formatted into a buffer that
// goes to standard output in large writes; the bytes are those of
// printf with "%c, ", "%d, ", "%6.2f, " and "%s, ".
#include "sortKeysInternal.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

enum {
  TRACE_BUFFER_SIZE = 1 << 18,           // a table goes out in writes of this size
  TRACE_FALLBACK_BUFFER_SIZE = 1 << 15,  // on the stack, when the buffer cannot be had
  TRACE_NUMBER_ROOM = 400,               // the longest "%6.2f, " (a double near its maximum) and more
  TRACE_FIXED_COLUMNS_MAX = 64
};

struct TraceBuffer {
  char *bytes;
  size_t size;
  size_t used;
};

void funcFlushTrace(TraceBuffer *traceStructRec) {
  fwrite(traceStructRec->bytes, 1, traceStructRec->used, stdout);
  traceStructRec->used = 0;
}

// Makes room for count more bytes; count is at most the buffer's size.
char *funcTraceRoom(TraceBuffer *traceStructRec, size_t count) {
  if (traceStructRec->size - traceStructRec->used < count) funcFlushTrace(traceStructRec);
  return traceStructRec->bytes + traceStructRec->used;
}

void funcTraceChar(TraceBuffer *traceStructRec, char c) {
  char *out = funcTraceRoom(traceStructRec, 3);
  out[0] = c;
  out[1] = ',';
  out[2] = ' ';
  traceStructRec->used += 3;
}

const char g_digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
// Room for "%d, " (at most "-2147483648, ", 13 bytes) and the two-byte
// stores that build it.
constexpr size_t TRACE_INT_ROOM = 16;

// Writes value (below 100) at out as one or two digits; returns how many.
inline size_t funcLeadingDigits(char *out, uint32_t value) {
  memcpy(out, g_digitPairs + 2 * value + (value < 10), 2);
  return value < 10 ? 1 : 2;
}

// Writes value (below 100) at out as two digits.
inline void funcDigitPair(char *out, uint32_t value) { memcpy(out, g_digitPairs + 2 * value, 2); }

// Writes "%d, " of value at out, which has TRACE_INT_ROOM bytes; returns its length.
__attribute__((always_inline)) inline size_t funcFormatInt(char *out, int value) {
  char *at = out;
  uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
  *at = '-';
  at += value < 0;
  if (magnitude < 100) {
    at += funcLeadingDigits(at, magnitude);
  } else if (magnitude < 10000) {
    at += funcLeadingDigits(at, magnitude / 100);
    funcDigitPair(at, magnitude % 100);
    at += 2;
  } else if (magnitude < 1000000) {
    at += funcLeadingDigits(at, magnitude / 10000);
    const uint32_t rest = magnitude % 10000;
    funcDigitPair(at, rest / 100);
    funcDigitPair(at + 2, rest % 100);
    at += 4;
  } else {
    if (magnitude >= 100000000) {
      at += funcLeadingDigits(at, magnitude / 100000000);  // 1 to 42
      magnitude %= 100000000;
      funcDigitPair(at, magnitude / 1000000);
      at += 2;
    } else {
      at += funcLeadingDigits(at, magnitude / 1000000);
    }
    const uint32_t rest = magnitude % 1000000;
    funcDigitPair(at, rest / 10000);
    funcDigitPair(at + 2, rest / 100 % 100);
    funcDigitPair(at + 4, rest % 100);
    at += 6;
  }
  at[0] = ',';
  at[1] = ' ';
  return (size_t)(at + 2 - out);
}

void funcTraceInt(TraceBuffer *traceStructRec, int value) {
  traceStructRec->used += funcFormatInt(funcTraceRoom(traceStructRec, TRACE_INT_ROOM), value);
}

void funcTraceDouble(TraceBuffer *traceStructRec, double value) {
  char *out = funcTraceRoom(traceStructRec, TRACE_NUMBER_ROOM);
  int length = snprintf(out, TRACE_NUMBER_ROOM, "%6.2f, ", value);
  if (length > 0 && length < TRACE_NUMBER_ROOM) traceStructRec->used += (size_t)length;
}

void funcTraceString(TraceBuffer *traceStructRec, const char *text) {
  size_t length = strlen(text);
  if (length + 2 > traceStructRec->size) {
    funcFlushTrace(traceStructRec);
    fwrite(text, 1, length, stdout);
    length = 0;
  }
  char *out = funcTraceRoom(traceStructRec, length + 2);
  memcpy(out, text, length);
  out[length] = ',';
  out[length + 1] = ' ';
  traceStructRec->used += length + 2;
}

void funcTraceElement(TraceBuffer *traceStructRec, int typeCode, const void *array, int p) {
  switch (typeCode) {
    case SORT_TYPE_CHAR: funcTraceChar(traceStructRec, static_cast<const char *>(array)[p]); return;
    case SORT_TYPE_INT: funcTraceInt(traceStructRec, static_cast<const int *>(array)[p]); return;
    case SORT_TYPE_DOUBLE: funcTraceDouble(traceStructRec, static_cast<const double *>(array)[p]); return;
    case SORT_TYPE_STRING: funcTraceString(traceStructRec, static_cast<const char *const *>(array)[p]); return;
  }
  funcFlushTrace(traceStructRec);
  funcExitUnknownTypeCode(103);
}

// One array of a table of chars and ints (chars when chars is set, else
// ints) and the text of its element in the row before.
struct FixedColumn {
  const char *chars;
  const int *ints;
  int last;
  size_t length;
  char text[TRACE_INT_ROOM];
};

// Writes "%d, " of value, the next element of column, at out; returns its
// length. Keys in order repeat and positions count up, so the text of the
// row before serves as it is or with its last digit counted up.
__attribute__((always_inline)) inline size_t funcTraceNextInt(char *out, FixedColumn *column, int value) {
  if (value != column->last) {
    char *lastDigit = column->text + column->length - 3;
    if (value > 0 && value - 1 == column->last && *lastDigit != '9')
      ++*lastDigit;
    else
      column->length = funcFormatInt(column->text, value);
    column->last = value;
  }
  memcpy(out, column->text, TRACE_INT_ROOM);
  return column->length;
}

// Rows of chars and ints only, each row's room made once.
void funcTraceFixedRows(TraceBuffer *traceStructRec, int numElements, int numArrays, const int *typeCodes,
                        void *const *arrays) {
  FixedColumn columns[TRACE_FIXED_COLUMNS_MAX];
  for (int a = 0; a < numArrays; a++) {
    const bool isChar = typeCodes[a] == SORT_TYPE_CHAR;
    columns[a].chars = isChar ? static_cast<const char *>(arrays[a]) : NULL;
    columns[a].ints = isChar ? NULL : static_cast<const int *>(arrays[a]);
    columns[a].last = 0;
    columns[a].length = funcFormatInt(columns[a].text, 0);
  }
  const size_t rowRoom = 1 + (size_t)numArrays * TRACE_INT_ROOM;
  char *out = traceStructRec->bytes + traceStructRec->used;
  for (int p = 0; p < numElements; p++) {
    if ((size_t)(traceStructRec->bytes + traceStructRec->size - out) < rowRoom) {
      traceStructRec->used = (size_t)(out - traceStructRec->bytes);
      funcFlushTrace(traceStructRec);
      out = traceStructRec->bytes;
    }
    *out++ = '\n';
    for (int a = 0; a < numArrays; a++) {
      if (columns[a].chars != NULL) {
        out[0] = columns[a].chars[p];
        out[1] = ',';
        out[2] = ' ';
        out += 3;
      } else {
        out += funcTraceNextInt(out, &columns[a], columns[a].ints[p]);
      }
    }
  }
  traceStructRec->used = (size_t)(out - traceStructRec->bytes);
}

// Whether every array holds chars or ints (and numArrays leaves a row room in the buffer).
bool funcRowsAreFixed(int numArrays, const int *typeCodes) {
  if (numArrays > TRACE_FIXED_COLUMNS_MAX) return false;
  for (int a = 0; a < numArrays; a++)
    if (typeCodes[a] != SORT_TYPE_CHAR && typeCodes[a] != SORT_TYPE_INT) return false;
  return true;
}

}  // namespace

void funcPrintArrays(int numElements, int numArrays, const int *typeCodes, void *const *arrays) {
  char fallback[TRACE_FALLBACK_BUFFER_SIZE];
  TraceBuffer traceStructRec = {static_cast<char *>(malloc(TRACE_BUFFER_SIZE)), TRACE_BUFFER_SIZE, 0};
  if (traceStructRec.bytes == NULL) traceStructRec = {fallback, sizeof fallback, 0};
  if (funcRowsAreFixed(numArrays, typeCodes)) {
    funcTraceFixedRows(&traceStructRec, numElements, numArrays, typeCodes, arrays);
  } else {
    for (int p = 0; p < numElements; p++) {
      *funcTraceRoom(&traceStructRec, 1) = '\n';
      traceStructRec.used++;
      for (int a = 0; a < numArrays; a++) funcTraceElement(&traceStructRec, typeCodes[a], arrays[a], p);
    }
  }
  *funcTraceRoom(&traceStructRec, 1) = '\n';
  traceStructRec.used++;
  funcFlushTrace(&traceStructRec);
  if (traceStructRec.bytes != fallback) free(traceStructRec.bytes);
}
