/* SPDX-License-Identifier: MIT */
// The trace table of the key sort. Rows are formatted into a buffer that
// goes to standard output in large writes; the bytes are those of
// printf with "%c, ", "%d, ", "%6.2f, " and "%s, ".
#include "sortKeysInternal.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common/decimalPairs.h"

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

// Room for "%d, " (at most "-2147483648, ", 13 bytes) and the two-byte
// stores that build it.
constexpr size_t TRACE_INT_ROOM = 16;

// Writes value (below 100) at out as one or two digits; returns how many.
inline size_t funcLeadingDigits(char *out, uint32_t value) {
  memcpy(out, g_decimalPairs + 2 * value + (value < 10), 2);
  return value < 10 ? 1 : 2;
}

// Writes value (below 100) at out as two digits.
inline void funcDigitPair(char *out, uint32_t value) { memcpy(out, g_decimalPairs + 2 * value, 2); }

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

// The arrays of a table of chars and ints: chars when chars is set, else ints.
struct FixedColumn {
  const char *chars;
  const int *ints;
};

struct FixedTable {
  FixedColumn columns[TRACE_FIXED_COLUMNS_MAX];
  int numArrays;
  int numElements;
  size_t rowRoom;    // the longest row
  int rowsPerBlock;  // rows that fill a buffer at their longest
};

// The text of an int column's element in the row before.
struct IntText {
  int last;
  size_t length;
  char text[TRACE_INT_ROOM];
};

// Writes "%d, " of value, the next element of a column, at out; returns its
// length. Keys in order repeat and positions count up, so the text of the
// row before serves as it is or with its last digit counted up.
__attribute__((always_inline)) inline size_t funcTraceNextInt(char *out, IntText *before, int value) {
  if (value != before->last) {
    char *lastDigit = before->text + before->length - 3;
    if (value > 0 && value - 1 == before->last && *lastDigit != '9')
      ++*lastDigit;
    else
      before->length = funcFormatInt(before->text, value);
    before->last = value;
  }
  memcpy(out, before->text, TRACE_INT_ROOM);
  return before->length;
}

// Writes the rows of block at out, which has room for rowsPerBlock rows;
// returns the length of the text.
size_t funcFormatFixedBlock(const FixedTable *table, int block, char *out) {
  // Copies of the table's own, which the text written cannot alias.
  FixedColumn columns[TRACE_FIXED_COLUMNS_MAX];
  IntText before[TRACE_FIXED_COLUMNS_MAX];
  const int numArrays = table->numArrays;
  for (int a = 0; a < numArrays; a++) {
    columns[a] = table->columns[a];
    before[a].last = 0;
    before[a].length = funcFormatInt(before[a].text, 0);
  }
  const int first = (int)((int64_t)block * table->rowsPerBlock);
  const int end = table->numElements - first < table->rowsPerBlock ? table->numElements : first + table->rowsPerBlock;
  char *at = out;
  for (int p = first; p < end; p++) {
    *at++ = '\n';
    for (int a = 0; a < numArrays; a++) {
      if (columns[a].chars != NULL) {
        at[0] = columns[a].chars[p];
        at[1] = ',';
        at[2] = ' ';
        at += 3;
      } else {
        at += funcTraceNextInt(at, &before[a], columns[a].ints[p]);
      }
    }
  }
  return (size_t)(at - out);
}

// The number of a table's blocks of rows.
int funcFixedBlockCount(const FixedTable *table) {
  return (int)(((int64_t)table->numElements + table->rowsPerBlock - 1) / table->rowsPerBlock);
}

// A table of chars and ints only, with its rows laid out in blocks that fill
// the buffer at their longest.
void funcLayOutFixedTable(FixedTable *table, const TraceBuffer *traceStructRec, int numElements, int numArrays,
                          const int *typeCodes, void *const *arrays) {
  for (int a = 0; a < numArrays; a++) {
    const bool isChar = typeCodes[a] == SORT_TYPE_CHAR;
    table->columns[a].chars = isChar ? static_cast<const char *>(arrays[a]) : NULL;
    table->columns[a].ints = isChar ? NULL : static_cast<const int *>(arrays[a]);
  }
  table->numArrays = numArrays;
  table->numElements = numElements > 0 ? numElements : 0;
  table->rowRoom = 1 + (size_t)numArrays * TRACE_INT_ROOM;
  table->rowsPerBlock = (int)(traceStructRec->size / table->rowRoom);
}

// Writes the rows of blocks first to end - 1, a buffer's worth at a time
// (the buffer empty at the start).
void funcTraceFixedBlocks(TraceBuffer *traceStructRec, const FixedTable *table, int first, int end) {
  for (int block = first; block < end; block++) {
    traceStructRec->used = funcFormatFixedBlock(table, block, traceStructRec->bytes);
    funcFlushTrace(traceStructRec);
  }
}

// Whether every array holds chars or ints (and numArrays leaves a row room in the buffer).
bool funcRowsAreFixed(int numArrays, const int *typeCodes) {
  if (numArrays > TRACE_FIXED_COLUMNS_MAX) return false;
  for (int a = 0; a < numArrays; a++)
    if (typeCodes[a] != SORT_TYPE_CHAR && typeCodes[a] != SORT_TYPE_INT) return false;
  return true;
}

// The trace buffer of one call, or the fallback when it cannot be had.
TraceBuffer funcOpenTraceBuffer(char *fallback, size_t fallbackSize) {
  TraceBuffer traceStructRec = {static_cast<char *>(malloc(TRACE_BUFFER_SIZE)), TRACE_BUFFER_SIZE, 0};
  if (traceStructRec.bytes == NULL) traceStructRec = {fallback, fallbackSize, 0};
  return traceStructRec;
}

// Rows of any types, each element formatted on its own.
void funcTraceMixedRows(TraceBuffer *traceStructRec, int numElements, int numArrays, const int *typeCodes,
                        void *const *arrays) {
  for (int p = 0; p < numElements; p++) {
    *funcTraceRoom(traceStructRec, 1) = '\n';
    traceStructRec->used++;
    for (int a = 0; a < numArrays; a++) funcTraceElement(traceStructRec, typeCodes[a], arrays[a], p);
  }
}

// Ends a table with its newline and writes what the buffer holds.
void funcEndTraceTable(TraceBuffer *traceStructRec) {
  *funcTraceRoom(traceStructRec, 1) = '\n';
  traceStructRec->used++;
  funcFlushTrace(traceStructRec);
}

}  // namespace

void funcPrintArrays(int numElements, int numArrays, const int *typeCodes, void *const *arrays) {
  char fallback[TRACE_FALLBACK_BUFFER_SIZE];
  TraceBuffer traceStructRec = funcOpenTraceBuffer(fallback, sizeof fallback);
  if (funcRowsAreFixed(numArrays, typeCodes)) {
    FixedTable table;
    funcLayOutFixedTable(&table, &traceStructRec, numElements, numArrays, typeCodes, arrays);
    funcTraceFixedBlocks(&traceStructRec, &table, 0, funcFixedBlockCount(&table));
  } else {
    funcTraceMixedRows(&traceStructRec, numElements, numArrays, typeCodes, arrays);
  }
  funcEndTraceTable(&traceStructRec);
  if (traceStructRec.bytes != fallback) free(traceStructRec.bytes);
}
