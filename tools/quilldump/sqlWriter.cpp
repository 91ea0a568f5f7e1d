/* SPDX-License-Identifier: MIT */
/* SQL for sqlite3 and DuckDB: a table per format, named after its file
   without the extension, with typed columns and the record's position as
   its primary key, so that a second load of the same rows adds none; an
   INSERT per record, all in one transaction that is rolled back when a
   file could not be read. */
#include <stdio.h>
#include <string.h>

#include "recordValues.h"
#include "recordWriters.h"

/* The column of a record's position in its file, from 0. */
#define POSITION_COLUMN "recordNumber"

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

/* The rows of several files in one table are told apart by their file. */
static void funcWriteCreateTable(const DataFormat *format, bool namedFiles, std::string *out) {
  out->append("CREATE TABLE ");
  funcWriteTableName(format, out);
  out->append(namedFiles ? "(file TEXT, " POSITION_COLUMN " INTEGER" : "(" POSITION_COLUMN " INTEGER PRIMARY KEY");
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    out->append(", ").append(field->name).append(" ").append(funcColumnType(field->kind));
    if (field->kind == FIELD_TIME64) out->append(", ").append(field->name).append(UTC_SUFFIX " TEXT");
  }
  out->append(namedFiles ? ", PRIMARY KEY(file, " POSITION_COLUMN "));\n" : ");\n");
}

/* A string literal: the text in single quotes with each of them doubled.
   Every other byte stands as it is, control bytes and line ends too, which
   sqlite3 and DuckDB both read as data inside a literal, so that a stored
   text can neither end it nor start a command. Only a CR before an LF would
   be lost, taken by sqlite3's shell for a line end of its own: the literal
   is closed after the CR and joined on with ||. */
static void funcWriteSqlText(const unsigned char *text, size_t length, std::string *out) {
  out->push_back('\'');
  for (size_t i = 0; i < length; i++) {
    if (text[i] == '\'') out->push_back('\'');
    out->push_back((char)text[i]);
    if (text[i] == '\r' && i + 1 < length && text[i + 1] == '\n') out->append("'||'");
  }
  out->push_back('\'');
}

static void funcStartSqlValue(const char *, const char *, bool first, std::string *out) {
  if (!first) out->push_back(',');
}

/* SQL has no literal for a NaN or an infinity; a date that is none is NULL. */
static const ValueSyntax g_sqlSyntax = {funcStartSqlValue, funcWriteSqlText, "NULL", "NULL"};

static void funcWriteInsert(const RecordShape *shape, const unsigned char *record, long position, std::string *out) {
  out->append("INSERT INTO ");
  funcWriteTableName(shape->format, out);
  out->append(" VALUES(");
  if (shape->fileMember != NULL) {
    funcWriteSqlText((const unsigned char *)shape->fileMember, strlen(shape->fileMember), out);
    out->push_back(',');
  }
  char digits[24];
  snprintf(digits, sizeof digits, "%ld,", position);
  out->append(digits);
  funcWriteRecordValues(shape, record, &g_sqlSyntax, out);
  out->append(");\n");
}

static void funcWriteSqlFinish(bool complete, std::string *out) { out->append(complete ? "COMMIT;\n" : "ROLLBACK;\n"); }

const RecordWriter g_sqlWriter = {funcWriteSqlStart, funcWriteCreateTable, funcWriteInsert, funcWriteSqlFinish, true};
