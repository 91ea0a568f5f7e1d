/* SPDX-License-Identifier: MIT */
#include "recordValues.h"
#include "recordWriters.h"

/* A text, in quotes with its quotes doubled when it holds a comma, a quote
   or a line end. */
static void funcWriteCsvText(const unsigned char *text, size_t length, std::string *out) {
  bool quoted = false;
  for (size_t i = 0; i < length && !quoted; i++) {
    quoted = text[i] == ',' || text[i] == '"' || text[i] == '\r' || text[i] == '\n';
  }
  if (!quoted) {
    out->append((const char *)(text), length);
    return;
  }
  out->push_back('"');
  for (size_t i = 0; i < length; i++) {
    if (text[i] == '"') out->push_back('"');
    out->push_back(text[i]);
  }
  out->push_back('"');
}

static void funcWriteCsvHeader(const DataFormat *format, bool, std::string *out) {
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    if (i > 0) out->push_back(',');
    out->append(field->name);
    if (field->kind == FIELD_TIME64) out->append(",").append(field->name).append(UTC_SUFFIX);
  }
  out->push_back('\n');
}

static void funcStartCsvValue(const char *, const char *, bool first, std::string *out) {
  if (!first) out->push_back(',');
}

static const ValueSyntax g_csvSyntax = {funcStartCsvValue, funcWriteCsvText, NULL, NULL};

static void funcWriteCsvRecord(const RecordShape *shape, const unsigned char *record, long, std::string *out) {
  funcWriteRecordValues(shape, record, &g_csvSyntax, out);
  out->push_back('\n');
}

/* One header row: every file of a stream has the same format. */
const RecordWriter g_csvWriter = {NULL, funcWriteCsvHeader, funcWriteCsvRecord, NULL, false};
