/* SPDX-License-Identifier: MIT */
#include <stdio.h>
#include <string.h>

#include "recordValues.h"
#include "recordWriters.h"
#include "utf8Text.h"

/* A JSON string: printable ASCII as it is (quote and backslash escaped),
   valid UTF-8 passed through, a control byte as \u00XX (its own code
   point), and a byte 0x80 to 0xFF that is no part of valid UTF-8 as the lone
   surrogate \udcXX, which no valid UTF-8 text gives (the rule of Python's
   "surrogateescape"): every stored text can be had back byte for byte. */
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
      snprintf(escape, sizeof escape, "\\u%04x", byte < 0x80 ? byte : 0xdc00 + byte);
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

static void funcWriteJsonRecord(const RecordShape *shape, const unsigned char *record, long, std::string *out) {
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
