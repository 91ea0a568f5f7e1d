/* SPDX-License-Identifier: MIT */
/* The value of one field of a record, read at the offset and width its
   layout gives. */
#ifndef QUILLDUMP_FIELD_VALUE_H
#define QUILLDUMP_FIELD_VALUE_H

#include <stddef.h>
#include <stdint.h>

#include "common/recordLayout.h"

/* Room for the text of a number or a time stamp. */
enum { VALUE_TEXT_SIZE = 80 };

static inline unsigned char funcFieldByte(const FieldLayout *field, const unsigned char *record) {
  return record[field->offset];
}

static inline int32_t funcFieldInt32(const FieldLayout *field, const unsigned char *record) {
  return funcLoadInt32(record + field->offset);
}

static inline float funcFieldFloat(const FieldLayout *field, const unsigned char *record) {
  uint32_t bits = (uint32_t)funcLoadLittleEndian(record + field->offset, 4);
  float value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

static inline int64_t funcFieldTime(const FieldLayout *field, const unsigned char *record) {
  return (int64_t)funcLoadLittleEndian(record + field->offset, 8);
}

/* The bytes of a text field up to its terminating zero byte, or the whole
   width when there is none. */
static inline const unsigned char *funcFieldText(const FieldLayout *field, const unsigned char *record,
                                                 size_t *length) {
  const unsigned char *text = record + field->offset;
  const void *end = memchr(text, '\0', (size_t)field->width);
  *length = end != NULL ? (size_t)((const unsigned char *)end - text) : (size_t)field->width;
  return text;
}

/* The shortest text that reads back as value ("22.5", "0.1"), zero-terminated. */
void funcFormatFloat(float value, char (*text)[VALUE_TEXT_SIZE]);

/* A date of 8 digits yyyymmdd as ISO 8601 YYYY-MM-DD, zero-terminated;
   false, with text untouched, for any other text. */
bool funcFormatIsoDate(const unsigned char *date, size_t length, char (*text)[VALUE_TEXT_SIZE]);

/* seconds as ISO 8601 UTC ("2026-03-15T12:00:00Z"); the empty text for a
   time outside the years 0 to 9999. */
void funcFormatUtc(int64_t seconds, char (*text)[VALUE_TEXT_SIZE]);

#endif
