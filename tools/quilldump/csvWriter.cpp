#include <string.h>

#include "recordValues.h"
#include "recordWriters.h"

/* A text, in quotes with its quotes doubled when it holds a comma, a quote
   or a line end. */
static void funcWriteCsvText(const unsigned char *text, size_t length, FILE *out) {
  bool quoted = false;
  for (size_t i = 0; i < length && !quoted; i++) quoted = strchr(",\"\r\n", text[i]) != NULL && text[i] != '\0';
  if (!quoted) {
    fwrite(text, 1, length, out);
    return;
  }
  putc('"', out);
  for (size_t i = 0; i < length; i++) {
    if (text[i] == '"') putc('"', out);
    putc(text[i], out);
  }
  putc('"', out);
}

static void funcWriteCsvHeader(const DataFormat *format, FILE *out) {
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    if (i > 0) putc(',', out);
    fputs(field->name, out);
    if (field->kind == FIELD_TIME64) fprintf(out, ",%s" UTC_SUFFIX, field->name);
  }
  putc('\n', out);
}

static void funcStartCsvValue(const char *, bool first, FILE *out) {
  if (!first) putc(',', out);
}

static const ValueSyntax g_csvSyntax = {funcStartCsvValue, funcWriteCsvText, NULL};

static void funcWriteCsvRecord(const DataFormat *format, const unsigned char *record, FILE *out) {
  funcWriteRecordValues(format, record, &g_csvSyntax, out);
  putc('\n', out);
}

const RecordWriter g_csvWriter = {funcWriteCsvHeader, funcWriteCsvRecord};
