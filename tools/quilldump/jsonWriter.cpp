/* SPDX-License-Identifier: MIT */
#include <stdio.h>
#include <string.h>

#include "recordValues.h"
#include "recordWriters.h"

/* The length of the valid UTF-8 sequence of two to four bytes at text, or 0. */
static size_t funcUtf8SequenceLength(const unsigned char *text, size_t length) {
  const unsigned char lead = text[0];
  size_t count;
  unsigned int minimum;
  if (lead >= 0xc2 && lead <= 0xdf) {
    count = 2, minimum = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    count = 3, minimum = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    count = 4, minimum = 0x10000;
  } else {
    return 0;
  }
  if (count > length) return 0;
  unsigned int codePoint = lead & (0x7f >> count);
  for (size_t i = 1; i < count; i++) {
    if ((text[i] & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (text[i] & 0x3f);
  }
  if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
  return count;
}

/* A JSON string: printable ASCII as it is (quote and backslash escaped),
   valid UTF-8 passed through, every other byte as \u00XX. */
static void funcWriteJsonText(const unsigned char *text, size_t length, std::string *out) {
  out->push_back('"');
  for (size_t i = 0; i < length;) {
    const unsigned char byte = text[i];
    if (byte == '"' || byte == '\\') {
      out->push_back('\\');
      out->push_back(byte);
      i++;
    } else if (byte >= 0x20 && byte < 0x7f) {
      size_t run = i + 1;
      while (run < length && text[run] >= 0x20 && text[run] < 0x7f && text[run] != '"' && text[run] != '\\') run++;
      out->append((const char *)(text + i), run - i);
      i = run;
    } else if (size_t sequence = funcUtf8SequenceLength(text + i, length - i); sequence > 0) {
      out->append((const char *)(text + i), sequence);
      i += sequence;
    } else {
      char escape[8];
      snprintf(escape, sizeof escape, "\\u%04x", byte);
      out->append(escape);
      i++;
    }
  }
  out->push_back('"');
}

static void funcStartJsonValue(const char *name, const char *suffix, bool first, std::string *out) {
  out->append(first ? "\"" : ",\"");
  out->append(name);
  out->append(suffix);
  out->append("\":");
}

/* JSON has no number for a NaN or an infinity. */
static const ValueSyntax g_jsonSyntax = {funcStartJsonValue, funcWriteJsonText, "null", NULL};

static void funcWriteJsonRecord(const RecordShape *shape, const unsigned char *record, std::string *out) {
  out->push_back('{');
  if (shape->fileMember != NULL) {
    out->append("\"file\":");
    funcWriteJsonText((const unsigned char *)shape->fileMember, strlen(shape->fileMember), out);
    out->push_back(',');
  }
  funcWriteRecordValues(shape, record, &g_jsonSyntax, out);
  out->append("}\n");
}

/* Records of several files tell theirs by a file member. */
const RecordWriter g_jsonWriter = {NULL, NULL, funcWriteJsonRecord, NULL, true};
