/* SPDX-License-Identifier: MIT */
/* The values of a record's fields in the order of its layout, each written
   in the syntax of an output. */
#ifndef QUILLDUMP_RECORD_VALUES_H
#define QUILLDUMP_RECORD_VALUES_H

#include <stddef.h>
#include <string>

#include "recordWriters.h"

struct ValueSyntax {
  /* Before each value: its name (name and suffix), and whether it is the
     first of the record. */
  void (*start)(const char *name, const char *suffix, bool first, std::string *out);
  /* A text, and a one-byte field as a text of that byte (empty for a zero byte). */
  void (*text)(const unsigned char *bytes, size_t length, std::string *out);
  /* What stands for a float that is no finite number; NULL: its own text. */
  const char *nonFinite;
  /* What stands for an empty date or a time stamp outside the ISO years;
     NULL: the empty text. */
  const char *none;
};

/* Writes every field of record as shape says; a time stamp as its seconds,
   then as ISO 8601 UTC in a value named after it with UTC_SUFFIX. */
void funcWriteRecordValues(const RecordShape *shape, const unsigned char *record, const ValueSyntax *syntax,
                           std::string *out);

#endif
