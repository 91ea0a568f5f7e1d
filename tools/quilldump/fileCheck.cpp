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
#include "inventoryRules.h"
#include "problemReport.h"
#include "quill.h"

/* A rule with its field found in the layout. */
struct BoundRule {
  const FieldRule *rule;
  const FieldLayout *field;
};

// State of one file's check, handed as the context to each visit. rules and firstRecords run in
// parallel, so one rule index finds the rule, its field and its map of seen values.
struct CheckContext {
  const char *path;
  const DataFormat *format;
  std::vector<BoundRule> rules;
  /* First record of each value of a field that must be unique, by rule. */
  std::vector<std::unordered_map<int32_t, long>> firstRecords;
};

/* Every text field ends within its width, holds no control byte and is
   valid UTF-8. */
static void funcCheckText(const CheckContext *check, const FieldLayout *field, const unsigned char *record,
                          long recordNumber) {
  size_t length;
  const unsigned char *text = funcFieldText(field, record, &length);
  // funcFieldText gives the full width only when it found no zero byte. The checks below then
  // cover every byte of the field.
  if (length == (size_t)field->width) {
    funcReportProblem(check->path, recordNumber, field->name, "no zero byte ends the text within its %d bytes",
                      field->width);
  }
  for (size_t i = 0; i < length; i++) {
    // Bytes from 0x80 up pass here and are left to the UTF-8 check. The loop stops at the first
    // control byte, so a field full of them gives one message.
    if (text[i] < 0x20 || text[i] == 0x7f) {
      funcReportProblem(check->path, recordNumber, field->name, "holds the control byte 0x%02x", text[i]);
      break;
    }
  }
  funcCheckUtf8(check->path, recordNumber, field->name, text, length);
}

/* The text of a date field as a message shows it, non-printable bytes as \xNN. */
static void funcShowText(const unsigned char *text, size_t length, char (*shown)[64]) {
  size_t used = 0;
  // A piece takes at most 4 characters, as in \x1b. The last one starts at 58 at the latest and
  // ends before 62, which leaves room for the zero byte; longer text is cut.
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
  // The text has no zero byte after it when it fills its field, and strtol needs one, hence the
  // copy.
  char digits[9];
  memcpy(digits, text, 8);
  digits[8] = '\0';
  if (isNumeric(digits, '0') != '1') return false;
  long date = strtol(digits, NULL, 10);
  // 20260315 splits into 20260315 / 10000 = 2026, 202603 % 100 = 3 and 20260315 % 100 = 15.
  return check_date((int)(date / 10000), (int)(date / 100 % 100), (int)(date % 100)) != 0;
}

/* The bytes of allowed, and in either case their upper-case letters after them. */
static void funcShowAllowed(const char *allowed, bool eitherCase, char (*shown)[32]) {
  // With eitherCase, "ab1" is shown as "ab1AB": the digit has no upper-case form and is not
  // repeated. What does not fit in 31 characters is cut.
  snprintf(*shown, sizeof *shown, "%s", allowed);
  if (!eitherCase) return;
  size_t used = strlen(*shown);
  for (const char *c = allowed; *c != '\0' && used + 1 < sizeof *shown; c++) {
    if (islower((unsigned char)*c)) (*shown)[used++] = (char)toupper((unsigned char)*c);
  }
  (*shown)[used] = '\0';
}

/* A byte the form takes as typing: a letter, a digit, a blank or a full stop. */
static bool funcIsFormByte(unsigned char byte) { return (byte < 0x80 && isalnum(byte)) || byte == ' ' || byte == '.'; }

// Applies one rule to one record. A value that passes returns early, and a failing one gives a
// single message, so a record gets at most one problem from each rule.
static void funcApplyRule(CheckContext *check, size_t ruleIndex, const unsigned char *record, long recordNumber) {
  const FieldRule *rule = check->rules[ruleIndex].rule;
  const FieldLayout *field = check->rules[ruleIndex].field;
  switch (rule->kind) {
    case RULE_ONE_OF:
    case RULE_ONE_OF_EITHER_CASE: {
      const bool eitherCase = rule->kind == RULE_ONE_OF_EITHER_CASE;
      unsigned char byte = funcFieldByte(field, record);
      // The zero byte is decided first because strchr also finds the terminator of allowed, which
      // would let an empty field pass every such rule. With eitherCase, 'A' is looked up as 'a',
      // so allowed must hold its letters in lower case.
      if (byte == '\0' ? rule->emptyAllowed : strchr(rule->allowed, eitherCase ? tolower(byte) : byte) != NULL) return;
      char shown[8];
      funcShowByte(byte, &shown);
      char allowed[32];
      funcShowAllowed(rule->allowed, eitherCase, &allowed);
      funcReportProblem(check->path, recordNumber, field->name, "%s is none of %s%s", shown, allowed,
                        rule->emptyAllowed ? " (or empty)" : "");
      return;
    }
    case RULE_RANGE: {
      int32_t value = funcFieldInt32(field, record);
      // The exception for 0 matters when the range leaves it out: with 1 to 5, a 0 passes only if
      // emptyAllowed is set.
      if ((value == 0 && rule->emptyAllowed) || (value >= rule->low && value <= rule->high)) return;
      funcReportProblem(check->path, recordNumber, field->name, "%d is not %d to %d%s", (int)value, rule->low,
                        rule->high, rule->emptyAllowed ? " (or 0)" : "");
      return;
    }
    case RULE_DATE: {
      size_t length;
      const unsigned char *text = funcFieldText(field, record, &length);
      if ((length == 0 && rule->emptyAllowed) || funcIsCalendarDate(text, length)) return;
      char shown[64];
      funcShowText(text, length, &shown);
      funcReportProblem(check->path, recordNumber, field->name, "\"%s\" is no calendar date yyyymmdd", shown);
      return;
    }
    case RULE_UNIQUE: {
      int32_t value = funcFieldInt32(field, record);
      // try_emplace leaves an entry that is already there unchanged, so the map keeps the earliest
      // record. If 7 stands in records 2, 5 and 9, the messages for 5 and 9 both name record 2.
      auto [first, isNew] = check->firstRecords[ruleIndex].try_emplace(value, recordNumber);
      if (!isNew) {
        funcReportProblem(check->path, recordNumber, field->name, "%d occurs again, first in record %ld", (int)value,
                          first->second);
      }
      return;
    }
    case RULE_ITEM_NUMBER: {
      int32_t value = funcFieldInt32(field, record);
      /* The form's number fields take digits only: no minus sign. */
      if (funcItemIntegerPasses(value) && value > 0 && value <= rule->high) return;
      funcReportProblem(check->path, recordNumber, field->name, "%d is not 1 to %d", (int)value, rule->high);
      return;
    }
    case RULE_ITEM_COST: {
      float value = funcFieldFloat(field, record);
      // The comparison is false for 0, for negative values and for NaN. It is true for positive
      // infinity, so refusing that rests on funcItemCostPasses.
      if (funcItemCostPasses(value) && value > 0.0f) return;
      char text[VALUE_TEXT_SIZE];
      funcFormatFloat(value, &text);
      funcReportProblem(check->path, recordNumber, field->name, "%s is no finite number above 0", text);
      return;
    }
    case RULE_FORM_TEXT: {
      size_t length;
      const unsigned char *text = funcFieldText(field, record, &length);
      for (size_t i = 0; i < length; i++) {
        /* A control byte is a problem of every text field, reported as such. */
        if (text[i] < 0x20 || text[i] == 0x7f) return;
        // No byte from 0x80 up is a form byte, so an é in UTF-8 is reported by its first byte,
        // 0xc3, and the rest of the text is not looked at.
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

// The order here is the order of a record's messages: text fields first, with or without a rule,
// then the rules as the table lists them, then the format's own hook.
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
    // funcApplyRule uses the field without testing it, so no rule may be bound with a NULL one.
    if (field == NULL) funcEndDump(RUN_TROUBLE, "%s has no field %s", format->name, format->rules[i].field);
    check->rules.push_back({&format->rules[i], field});
  }
  // Every rule gets a map, though only RULE_UNIQUE fills its own; this keeps the indexes equal to
  // those of rules.
  check->firstRecords.resize(check->rules.size());
}

static bool funcVisitToCheck(void *context, const unsigned char *record, long position) {
  // Positions count from 0, record numbers in messages from 1.
  funcCheckRecord((CheckContext *)context, record, position + 1);
  return true;
}

static RunStatus funcCheckBinaryFile(const char *path, const DataFormat *format) {
  // Static for two reasons: the reader holds a 128 KiB block, and it starts zeroed.
  // funcOpenDataFile does not set whole, yet funcCloseDataFile releases whole.bytes when it is not
  // NULL, even after a failed open. Being shared by all calls, it serves one file at a time.
  static StructDataReader reader;
  if (funcOpenDataFile(path, format, &reader) != RUN_CLEAN) return RUN_TROUBLE;
  if (format->hooks != NULL) format->hooks->start(path);
  CheckContext check{path, format, {}, {}};
  funcBindRules(&check);
  long count;
  RunStatus status = funcVisitRecords(&reader, funcVisitToCheck, &check, &count);
  // Must come before the closing, which releases the image that the size of a rewritten file is
  // taken from.
  const size_t torn = funcTornBytes(&reader);
  // After a failed read the bytes left over need not be the file's end, so they are reported only
  // on a clean status. With records of 100 bytes, a file of 250 has count 2 and its 50 spare bytes
  // are reported as record 3.
  if (status == RUN_CLEAN && torn > 0)
    funcReportProblem(path, count + 1, TORN_RECORD_FIELD, TORN_RECORD_PROBLEM, (long)torn, format->recordSize);
  funcCloseDataFile(&reader);
  // finish runs even when reading failed, so every start is matched by one finish.
  if (format->hooks != NULL) status = funcWorseStatus(status, format->hooks->finish());
  return status;
}

/* A text input goes through its edit line by line, a block at a time. */
static RunStatus funcCheckTextFile(const char *path, const DataFormat *format) {
  static EditInput input;
  // The edit opens its input by path, so "-" becomes the device name here, while messages keep the
  // path as it was given.
  if (!funcOpenEditInput(&input, strcmp(path, STANDARD_INPUT_NAME) == 0 ? "/dev/stdin" : path)) {
    funcReportFileError(path);
    return RUN_TROUBLE;
  }
  format->checkText(&input, path);
  const bool failed = input.failed;
  // Reported before the closing, since the message is made from errno and closing may change it.
  if (failed) funcReportFileError(path);
  funcCloseEditInput(&input);
  return failed ? RUN_TROUBLE : RUN_CLEAN;
}

RunStatus funcCheckFile(const char *path, const DataFormat *format) {
  // The count runs on over all files, so only its growth tells whether this one had problems: 3
  // before and 5 after gives at least RUN_PROBLEMS, while an unchanged 3 leaves the status alone.
  const long problemsBefore = g_problemCount;
  RunStatus status = format->recordSize == 0 ? funcCheckTextFile(path, format) : funcCheckBinaryFile(path, format);
  return g_problemCount != problemsBefore ? funcWorseStatus(status, RUN_PROBLEMS) : status;
}
