/* SPDX-License-Identifier: MIT */
/* SQL for sqlite3: a table per format, named after its file without the
   extension, with typed columns, and an INSERT per record, all in one
   transaction that is rolled back when a file could not be read. */
#include <stdio.h>
#include <string.h>

#include "recordValues.h"
#include "recordWriters.h"

/* The table of format: its file name up to the first full stop. */
static void funcWriteTableName(const DataFormat *format, std::string *out) {
  out->append(format->name, strcspn(format->name, "."));
}

static const char *funcColumnType(FieldKind kind) {
  switch (kind) {
    case FIELD_INT32:
    case FIELD_TIME64: return "INTEGER";
    case FIELD_FLOAT32: return "REAL";
    case FIELD_CHAR:
    case FIELD_TEXT: break;
  }
  return "TEXT";
}

static void funcWriteSqlStart(std::string *out) { out->append("BEGIN TRANSACTION;\n"); }

static void funcWriteCreateTable(const DataFormat *format, std::string *out) {
  out->append("CREATE TABLE ");
  funcWriteTableName(format, out);
  out->push_back('(');
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    if (i > 0) out->append(", ");
    out->append(field->name).append(" ").append(funcColumnType(field->kind));
    if (field->kind == FIELD_TIME64) out->append(", ").append(field->name).append(UTC_SUFFIX " TEXT");
  }
  out->append(");\n");
}

/* A string literal: the text in single quotes with each of them doubled, a
   control byte as char(N) joined on with ||, so that every byte of a stored
   text stays data and every statement one line. */
static void funcWriteSqlText(const unsigned char *text, size_t length, std::string *out) {
  if (length == 0) {
    out->append("''");
    return;
  }
  bool quoted = false;
  for (size_t i = 0; i < length; i++) {
    const unsigned char byte = text[i];
    if (byte < 0x20 || byte == 0x7f) {
      char call[16];
      snprintf(call, sizeof call, "char(%d)", byte);
      out->append(quoted ? "'||" : i > 0 ? "||" : "").append(call);
      quoted = false;
      continue;
    }
    if (!quoted) out->append(i > 0 ? "||'" : "'");
    quoted = true;
    if (byte == '\'') out->push_back('\'');
    out->push_back((char)byte);
  }
  if (quoted) out->push_back('\'');
}

static void funcStartSqlValue(const char *, const char *, bool first, std::string *out) {
  if (!first) out->push_back(',');
}

/* SQL has no literal for a NaN or an infinity; a date that is none is NULL. */
static const ValueSyntax g_sqlSyntax = {funcStartSqlValue, funcWriteSqlText, "NULL", "NULL"};

static void funcWriteInsert(const RecordShape *shape, const unsigned char *record, std::string *out) {
  out->append("INSERT INTO ");
  funcWriteTableName(shape->format, out);
  out->append(" VALUES(");
  funcWriteRecordValues(shape, record, &g_sqlSyntax, out);
  out->append(");\n");
}

static void funcWriteSqlFinish(bool complete, std::string *out) { out->append(complete ? "COMMIT;\n" : "ROLLBACK;\n"); }

const RecordWriter g_sqlWriter = {funcWriteSqlStart, funcWriteCreateTable, funcWriteInsert, funcWriteSqlFinish, true};
