/* SPDX-License-Identifier: MIT */
// The trace table of the key sort. Rows are formatted into a local buffer
// that goes to standard output in large writes; the bytes are those of
// printf with "%c, ", "%d, ", "%6.2f, " and "%s, ".
#include "sortKeysInternal.h"

#include <stdio.h>
#include <string.h>

namespace {

enum {
  TRACE_BUFFER_SIZE = 1 << 15,
  TRACE_NUMBER_ROOM = 400  // the longest "%6.2f, " (a double near its maximum) and more
};

struct TraceBuffer {
  char bytes[TRACE_BUFFER_SIZE];
  size_t used;
};

void funcFlushTrace(TraceBuffer *traceStructRec) {
  fwrite(traceStructRec->bytes, 1, traceStructRec->used, stdout);
  traceStructRec->used = 0;
}

// Makes room for count more bytes; count is at most TRACE_BUFFER_SIZE.
char *funcTraceRoom(TraceBuffer *traceStructRec, size_t count) {
  if (TRACE_BUFFER_SIZE - traceStructRec->used < count) funcFlushTrace(traceStructRec);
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
// Room for "%d, " (at most "-2147483648, ", 13 bytes): it is built at the
// end of a local buffer and copied as 16 bytes.
constexpr size_t TRACE_INT_ROOM = 16;

// Writes "%d, " of value at out, which has TRACE_INT_ROOM bytes; returns its length.
__attribute__((always_inline)) inline size_t funcFormatInt(char *out, int value) {
  char text[2 * TRACE_INT_ROOM];
  char *const end = text + TRACE_INT_ROOM;
  char *start = end - 2;
  start[0] = ',';
  start[1] = ' ';
  unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
  while (magnitude >= 100) {
    start -= 2;
    memcpy(start, g_digitPairs + 2 * (magnitude % 100), 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    start -= 2;
    memcpy(start, g_digitPairs + 2 * magnitude, 2);
  } else {
    *--start = (char)('0' + magnitude);
  }
  if (value < 0) *--start = '-';
  memcpy(out, start, TRACE_INT_ROOM);
  return (size_t)(end - start);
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
  if (length + 2 > TRACE_BUFFER_SIZE) {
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

// Rows of chars and ints only, each row's room made once.
void funcTraceFixedRows(TraceBuffer *traceStructRec, int numElements, int numArrays, const int *typeCodes,
                        void *const *arrays) {
  const size_t rowRoom = 1 + (size_t)numArrays * TRACE_INT_ROOM;
  for (int p = 0; p < numElements; p++) {
    char *out = funcTraceRoom(traceStructRec, rowRoom);
    char *const rowStart = out;
    *out++ = '\n';
    for (int a = 0; a < numArrays; a++) {
      if (typeCodes[a] == SORT_TYPE_CHAR) {
        out[0] = static_cast<const char *>(arrays[a])[p];
        out[1] = ',';
        out[2] = ' ';
        out += 3;
      } else {
        out += funcFormatInt(out, static_cast<const int *>(arrays[a])[p]);
      }
    }
    traceStructRec->used += (size_t)(out - rowStart);
  }
}

// Whether every array holds chars or ints (and numArrays leaves a row room in the buffer).
bool funcRowsAreFixed(int numArrays, const int *typeCodes) {
  if (numArrays > 64) return false;
  for (int a = 0; a < numArrays; a++)
    if (typeCodes[a] != SORT_TYPE_CHAR && typeCodes[a] != SORT_TYPE_INT) return false;
  return true;
}

}  // namespace

void funcPrintArrays(int numElements, int numArrays, const int *typeCodes, void *const *arrays) {
  TraceBuffer traceStructRec;
  traceStructRec.used = 0;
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
}
