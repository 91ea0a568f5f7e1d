/* SPDX-License-Identifier: MIT */
#include "recordValues.h"

#include <math.h>
#include <string.h>

#include <charconv>

#include "fieldValue.h"

/* An integer in decimal. */
static void funcWriteInteger(long long value, std::string *out) {
  // The longest value, -9223372036854775808, takes 20 characters, so 24 suffice; std::to_chars
  // adds no terminating zero, hence the length from result.ptr.
  char digits[24];
  std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  out->append((const char *)(digits), (size_t)(result.ptr - digits));
}

/* A text, or what stands for none when it is empty. */
static void funcWriteTextOrNone(const unsigned char *text, size_t length, const ValueSyntax *syntax, std::string *out) {
  if (length == 0 && syntax->none != NULL) {
    out->append(syntax->none);
  } else {
    syntax->text(text, length, out);
  }
}

/* A date yyyymmdd as YYYY-MM-DD; any other text as it is stored. */
static void funcWriteDate(const unsigned char *text, size_t length, const ValueSyntax *syntax, std::string *out) {
  char iso[VALUE_TEXT_SIZE];
  // A text that cannot be formatted as a date is kept as stored, so bad data stays visible; only
  // an empty one becomes none.
  if (funcFormatIsoDate(text, length, &iso)) {
    syntax->text((const unsigned char *)iso, strlen(iso), out);
  } else {
    funcWriteTextOrNone(text, length, syntax, out);
  }
}

void funcWriteRecordValues(const RecordShape *shape, const unsigned char *record, const ValueSyntax *syntax,
                           std::string *out) {
  const DataFormat *format = shape->format;
  char text[VALUE_TEXT_SIZE];
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    syntax->start(field->name, "", i == 0, out);
    switch (field->kind) {
      case FIELD_CHAR: {
        unsigned char byte = funcFieldByte(field, record);
        // A zero byte is passed as length 0, so SQL shows '' and not char(0).
        syntax->text(&byte, byte != '\0' ? 1 : 0, out);
        break;
      }
      case FIELD_TEXT: {
        size_t length;
        const unsigned char *bytes = funcFieldText(field, record, &length);
        if (shape->isoDate[(size_t)i]) {
          funcWriteDate(bytes, length, syntax, out);
        } else {
          // An empty text that is no date stays an empty text, '' in SQL, and does not become
          // none.
          syntax->text(bytes, length, out);
        }
        break;
      }
      case FIELD_INT32: funcWriteInteger(funcFieldInt32(field, record), out); break;
      case FIELD_FLOAT32: {
        float value = funcFieldFloat(field, record);
        funcFormatFloat(value, &text);
        out->append(isfinite(value) || syntax->nonFinite == NULL ? text : syntax->nonFinite);
        break;
      }
      case FIELD_TIME64: {
        int64_t seconds = funcFieldTime(field, record);
        funcWriteInteger(seconds, out);
        // This second value of the same field is never the first of the record, so first is false
        // even when i is 0. The SQL table declares its UTC_SUFFIX column in the same place, and
        // the two must stay in step or the INSERT no longer fits.
        syntax->start(field->name, UTC_SUFFIX, false, out);
        funcFormatUtc(seconds, &text);
        funcWriteTextOrNone((const unsigned char *)text, strlen(text), syntax, out);
        break;
      }
    }
  }
}
