#include "recordValues.h"

#include <math.h>

#include "fieldValue.h"
#include "recordWriters.h"

void funcWriteRecordValues(const DataFormat *format, const unsigned char *record, const ValueSyntax *syntax,
                           FILE *out) {
  char text[VALUE_TEXT_SIZE];
  for (int i = 0; i < format->fieldCount; i++) {
    const FieldLayout *field = &format->layout[i];
    syntax->start(field->name, i == 0, out);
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
      case FIELD_INT32: fprintf(out, "%d", (int)funcFieldInt32(field, record)); break;
      case FIELD_FLOAT32: {
        float value = funcFieldFloat(field, record);
        funcFormatFloat(value, &text);
        fputs(isfinite(value) || syntax->nonFinite == NULL ? text : syntax->nonFinite, out);
        break;
      }
      case FIELD_TIME64: {
        int64_t seconds = funcFieldTime(field, record);
        fprintf(out, "%lld", (long long)seconds);
        char utcName[VALUE_TEXT_SIZE];
        snprintf(utcName, sizeof utcName, "%s" UTC_SUFFIX, field->name);
        syntax->start(utcName, false, out);
        funcFormatUtc(seconds, &text);
        syntax->text((const unsigned char *)text, strlen(text), out);
        break;
      }
    }
  }
}
