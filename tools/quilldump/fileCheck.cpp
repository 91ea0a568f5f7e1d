/* SPDX-License-Identifier: MIT */
#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <unordered_map>
#include <vector>

#include "dataFile.h"
#include "fieldValue.h"
#include "fileRuns.h"
#include "problemReport.h"
#include "quill.h"

/* A rule with its field found in the layout. */
struct BoundRule {
  // Both pointers lead into the format's tables, which must outlive the check.
  const FieldRule *rule;
  const FieldLayout *field;
};

// The state of one binary file's check. rules and firstRecords share one index, which
// funcBindRules sets up before the first record is looked at.
struct CheckContext {
  const char *path;
  const DataFormat *format;
  std::vector<BoundRule> rules;
  /* First record of each value of a field that must be unique, by rule. */
  std::vector<std::unordered_map<int32_t, long>> firstRecords;
};

/* Every text field ends within its width and holds no control byte. */
static void funcCheckText(const CheckContext *check, const FieldLayout *field, const unsigned char *record,
                          long recordNumber) {
  size_t length;
  const unsigned char *text = funcFieldText(field, record, &length);
  // funcFieldText gives the full width when it finds no zero byte, so a field 9 bytes wide holds
  // at most 8 bytes of text.
  if (length == (size_t)field->width) {
    funcReportProblem(check->path, recordNumber, field->name, "no zero byte ends the text within its %d bytes",
                      field->width);
  }
  for (size_t i = 0; i < length; i++) {
    if (text[i] < 0x20 || text[i] == 0x7f) {
      funcReportProblem(check->path, recordNumber, field->name, "holds the control byte 0x%02x", text[i]);
      // The first control byte ends the check, so a field full of them gives one line.
      return;
    }
  }
}

/* The text of a date field as a message shows it, non-printable bytes as \xNN. */
static void funcShowText(const unsigned char *text, size_t length, char (*shown)[64]) {
  size_t used = 0;
  // Goes on while used is at most 58, which leaves room for a four-character escape and its zero
  // byte; the rest of a longer text is cut off.
  for (size_t i = 0; i < length && used + 5 < sizeof *shown; i++) {
    if (text[i] >= 0x20 && text[i] < 0x7f) {
      (*shown)[used++] = (char)text[i];
    } else {
      used += (size_t)snprintf(*shown + used, sizeof *shown - used, "\\x%02x", text[i]);
    }
  }
  (*shown)[used] = '\0';
}

/* 8 digits yyyymmdd forming a Gregorian calendar date. */
static bool funcIsCalendarDate(const unsigned char *text, size_t length) {
  if (length != 8) return false;
  char digits[9];
  // strtol needs a terminated string, and the field's eight bytes may be followed by something
  // other than a zero byte.
  memcpy(digits, text, 8);
  digits[8] = '\0';
  // isNumeric answers with a character, so the comparison is with '1' and not with true.
  if (isNumeric(digits, '0') != '1') return false;
  long date = strtol(digits, NULL, 10);
  // Takes the number apart by division: 20260315 gives year 2026, month 202603 % 100 = 3 and day
  // 15.
  return check_date((int)(date / 10000), (int)(date / 100 % 100), (int)(date % 100)) != 0;
}

/* A byte the form takes as typing: a letter, a digit, a blank or a full stop. */
static bool funcIsFormByte(unsigned char byte) { return (byte < 0x80 && isalnum(byte)) || byte == ' ' || byte == '.'; }

// Tests one field against one rule and reports at most one problem. The kind of the rule decides
// how the bytes are read, so a rule table must pair RULE_RANGE and RULE_UNIQUE with 32-bit
// integers and RULE_ABOVE_ZERO with a float.
static void funcApplyRule(CheckContext *check, size_t ruleIndex, const unsigned char *record, long recordNumber) {
  const FieldRule *rule = check->rules[ruleIndex].rule;
  const FieldLayout *field = check->rules[ruleIndex].field;
  switch (rule->kind) {
    case RULE_ONE_OF: {
      unsigned char byte = funcFieldByte(field, record);
      // strchr also finds the zero byte that ends allowed, so an empty field has to be settled by
      // emptyAllowed before the search.
      if (byte == '\0' ? rule->emptyAllowed : strchr(rule->allowed, byte) != NULL) return;
      char shown[8];
      funcShowByte(byte, &shown);
      funcReportProblem(check->path, recordNumber, field->name, "%s is none of %s%s", shown, rule->allowed,
                        rule->emptyAllowed ? " (or empty)" : "");
      return;
    }
    case RULE_RANGE: {
      int32_t value = funcFieldInt32(field, record);
      // Zero counts as empty: with a range of 1 to 4, a 0 passes if emptyAllowed is set, while 5
      // fails either way.
      if ((value == 0 && rule->emptyAllowed) || (value >= rule->low && value <= rule->high)) return;
      funcReportProblem(check->path, recordNumber, field->name, "%d is not %d to %d%s", (int)value, rule->low,
                        rule->high, rule->emptyAllowed ? " (or 0)" : "");
      return;
    }
    case RULE_DATE: {
      size_t length;
      const unsigned char *text = funcFieldText(field, record, &length);
      // Without emptyAllowed an empty date falls through to the calendar test, which refuses any
      // length but 8.
      if ((length == 0 && rule->emptyAllowed) || funcIsCalendarDate(text, length)) return;
      char shown[64];
      funcShowText(text, length, &shown);
      funcReportProblem(check->path, recordNumber, field->name, "\"%s\" is no calendar date yyyymmdd", shown);
      return;
    }
    case RULE_UNIQUE: {
      int32_t value = funcFieldInt32(field, record);
      // try_emplace leaves an existing entry as it is, so the first record stays stored: a value
      // in records 2, 5 and 9 is reported for 5 and 9, both times naming record 2.
      auto [first, isNew] = check->firstRecords[ruleIndex].try_emplace(value, recordNumber);
      if (!isNew) {
        funcReportProblem(check->path, recordNumber, field->name, "%d occurs again, first in record %ld", (int)value,
                          first->second);
      }
      return;
    }
    case RULE_ABOVE_ZERO: {
      float value = funcFieldFloat(field, record);
      // Infinity is above 0 as well, so the comparison alone would let it pass.
      if (isfinite(value) && value > 0.0f) return;
      char text[VALUE_TEXT_SIZE];
      funcFormatFloat(value, &text);
      funcReportProblem(check->path, recordNumber, field->name, "%s is no finite number above 0", text);
      return;
    }
    case RULE_FORM_TEXT: {
      size_t length;
      const unsigned char *text = funcFieldText(field, record, &length);
      // An empty text has no byte to test and passes, whatever emptyAllowed says.
      for (size_t i = 0; i < length; i++) {
        /* A control byte is a problem of every text field, reported as such. */
        if (text[i] < 0x20 || text[i] == 0x7f) return;
        if (!funcIsFormByte(text[i])) {
          funcReportProblem(check->path, recordNumber, field->name,
                            "holds the byte 0x%02x, which the form cannot type (letters, digits, blanks and full "
                            "stops)",
                            text[i]);
          return;
        }
      }
      return;
    }
  }
}

// Text fields are checked before the rules because RULE_FORM_TEXT stays silent on a control byte
// and counts on funcCheckText to report it. The format's own hook sees the record last.
static void funcCheckRecord(CheckContext *check, const unsigned char *record, long recordNumber) {
  const DataFormat *format = check->format;
  for (int i = 0; i < format->fieldCount; i++) {
    if (format->layout[i].kind == FIELD_TEXT) funcCheckText(check, &format->layout[i], record, recordNumber);
  }
  for (size_t i = 0; i < check->rules.size(); i++) funcApplyRule(check, i, record, recordNumber);
  if (format->hooks != NULL) format->hooks->check(record, recordNumber);
}

/* Finds the field of every rule; a rule naming no field of the layout is a
   fault of the table. */
static void funcBindRules(CheckContext *check) {
  const DataFormat *format = check->format;
  for (int i = 0; i < format->ruleCount; i++) {
    const FieldLayout *field = funcFindField(format, format->rules[i].field);
    if (field == NULL) {
      fprintf(stderr, "quilldump: %s has no field %s\n", format->name, format->rules[i].field);
      abort();
    }
    check->rules.push_back({&format->rules[i], field});
  }
  // Gives every rule a map, though RULE_UNIQUE alone fills its own, so that a rule's index is
  // valid in both vectors.
  check->firstRecords.resize(check->rules.size());
}

static RunStatus funcCheckBinaryFile(const char *path, const DataFormat *format) {
  static StructFileImage image;
  if (funcLoadDataFile(path, format, &image, format->hooks != NULL ? format->hooks->start : NULL) != RUN_CLEAN)
    return RUN_TROUBLE;
  CheckContext check{path, format, {}, {}};
  funcBindRules(&check);
  const size_t recordSize = (size_t)format->recordSize;
  long recordNumber = 0;
  size_t done = 0;
  // Takes whole records only: with records of 100 bytes, a file of 250 has two checked and 50
  // bytes left over.
  for (; done + recordSize <= image.size; done += recordSize)
    funcCheckRecord(&check, image.bytes + done, ++recordNumber);
  // finish runs once after the last whole record, whether or not a torn one follows.
  const RunStatus status = format->hooks != NULL ? format->hooks->finish() : RUN_CLEAN;
  if (done < image.size) {
    // recordNumber is the count of whole records here, so the torn one is the next.
    funcReportProblem(path, recordNumber + 1, TORN_RECORD_FIELD, TORN_RECORD_PROBLEM, (long)(image.size - done),
                      format->recordSize);
  }
  // A torn record leaves status as it is; funcCheckFile learns of it from g_problemCount.
  return status;
}

/* A text input goes through its edit line by line once it is read whole. */
static RunStatus funcCheckTextFile(const char *path, const DataFormat *format) {
  static StructFileImage image;
  if (funcLoadDataFile(path, format, &image, NULL) != RUN_CLEAN) return RUN_TROUBLE;
  // An empty file has no line to check, and fmemopen may refuse a size of 0.
  if (image.size == 0) return RUN_CLEAN;
  FILE *lines = fmemopen(image.bytes, image.size, "rb");
  if (lines == NULL) funcEndOutOfMemory();
  format->checkText(lines, path);
  fclose(lines);
  return RUN_CLEAN;
}

RunStatus funcCheckFile(const char *path, const DataFormat *format) {
  // The count runs on over all files of a call, so the difference alone tells whether this file
  // had problems.
  const long problemsBefore = g_problemCount;
  // A record size of 0 marks a text format; the record loop of the binary check would never
  // advance with it.
  RunStatus status = format->recordSize == 0 ? funcCheckTextFile(path, format) : funcCheckBinaryFile(path, format);
  return g_problemCount != problemsBefore ? funcWorseStatus(status, RUN_PROBLEMS) : status;
}
