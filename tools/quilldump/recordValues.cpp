/* SPDX-License-Identifier: MIT */
#include "recordValues.h"

#include <math.h>
#include <string.h>

#include <charconv>

#include "fieldValue.h"
#include "recordWriters.h"

/* An integer in decimal. */
static void funcWriteInteger(long long value, std::string *out) {
  char digits[24];
  std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  out->append((const char *)(digits), (size_t)(result.ptr - digits));
}

void funcWriteRecordValues(const DataFormat *format, const unsigned char *record, const ValueSyntax *syntax,
                           std::string *out) {
  char text[VALUE_TEXT_SIZE];
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    syntax->start(field->name, "", i == 0, out);
    switch (field->kind) {
      case FIELD_CHAR: {
        unsigned char byte = funcFieldByte(field, record);
        syntax->text(&byte, byte != '\0' ? 1 : 0, out);
        break;
      }
      case FIELD_TEXT: {
        size_t length;
        const unsigned char *bytes = funcFieldText(field, record, &length);
        syntax->text(bytes, length, out);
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
        syntax->start(field->name, UTC_SUFFIX, false, out);
        funcFormatUtc(seconds, &text);
        syntax->text((const unsigned char *)text, strlen(text), out);
        break;
      }
    }
  }
}
