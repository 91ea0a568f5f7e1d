/* SPDX-License-Identifier: MIT */
#include "timeSheetRules.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "common/decimalValue.h"
#include "common/runClock.h"
#include "common/lineFields.h"
#include "quill.h"
#include "timeSheetDefs.h"

/* Adds message with the field's caption to verdict and marks the time sheet
   invalid. */
static char funcRejectField(EditVerdict *verdict, const char *message, int index) {
  funcAddVerdictText(verdict, index, message, g_tsFieldNames[index]);
  // Nothing in these rules sets g_CC back to '1', so one failure marks the whole line. The caller
  // must set it to '1' before each line, or an earlier failure carries over.
  g_CC = '0';
  return g_CC;
}

/* The local date of the run's time, converted once. */
static const struct tm *funcCurrentDate(void) {
  // The value -1 stands for no conversion yet, so the first call converts. The result points to
  // static storage that is refilled when the run's time changes.
  static time_t converted = (time_t)-1;
  static struct tm date;
  const time_t now = funcRunTime();
  if (now != converted) {
    memset(&date, 0, sizeof date);
    localtime_r(&now, &date);
    converted = now;
  }
  return &date;
}

/* The value of the first count characters of text, all of them digits. */
static int funcDigitsValue(const char *text, int count) {
  // Callers check for digits first and pass at most four, so the value stays within 9999. Leading
  // zeros carry no weight: "0123" gives 123.
  int value = 0;
  for (int i = 0; i < count; i++) value = value * 10 + (text[i] - '0');
  return value;
}

/* Each edit takes the field trimmed, and its length. */

static char funcEditEmpNo(const char *trimmed, int length, int index, EditVerdict *verdict) {
  if (length < 3 || length > 4) return funcRejectField(verdict, "%s must have 3 to 4 characters: 100 - 1000.\n", index);
  if (!funcIsDigitField(trimmed, (size_t)length))
    return funcRejectField(verdict, "%s: some of the characters are not numbers.\n", index);
  int value = funcDigitsValue(trimmed, length);
  // The length check alone is not enough: "0099" has four digits but is 99, and "1001" is just
  // past the top. "0100" passes as 100.
  if (value < TS_MIN_EMP_NO || value > TS_MAX_EMP_NO)
    return funcRejectField(verdict, "%s is out of range: 100 - 1000.\n", index);
  g_tsStructRec.empNo = value;
  return g_CC;
}

static char funcEditWorkOrder(const char *trimmed, int length, int index, EditVerdict *verdict) {
  if (length != 8)
    return funcRejectField(verdict, "%s must be exactly eight characters: yyyynnnn (year + project number).\n", index);
  if (!funcIsDigitField(trimmed, (size_t)length))
    return funcRejectField(verdict, "%s: some of the characters are not numbers.\n", index);
  int currentYear = funcCurrentDate()->tm_year + 1900;
  int year = funcDigitsValue(trimmed, 4);
  // Both ends are accepted: in 2030 the years 2020 to 2030 pass, while 2019 and 2031 fail.
  if (year < currentYear - 10 || year > currentYear)
    return funcRejectField(verdict, "%s:  the year portion (1'st 4 digits) must be within the last 10 years.\n", index);
  int project = funcDigitsValue(trimmed + 4, 4);
  if (project < 1)
    return funcRejectField(verdict, "%s the project number portion (last 4 digits) must be between 0 - 9999.\n", index);
  // This copies nine bytes, the eight digits and the byte after them, which must be the NUL that
  // ends the field.
  memcpy(g_tsStructRec.workOrder, trimmed, sizeof g_tsStructRec.workOrder);
  return g_CC;
}

/* The message of a pay period that is not the current period - 1, made
   whole once per period: "%s: must be 1 less than the current period, %d.\n"
   with the caption of field index and the period. */
struct WrongPeriodMessage {
  int madeFor;
  int index;
  int length;
  char text[96];
};

static const WrongPeriodMessage *funcWrongPeriodMessage(int currentPeriod, int index) {
  static WrongPeriodMessage message = {-1, -1, 0, {0}};
  // A period is never negative, so the initial -1 forces the text to be built on first use. Later
  // lines with the same wrong period reuse it.
  if (currentPeriod != message.madeFor || index != message.index) {
    const int length = snprintf(message.text, sizeof message.text, "%s: must be 1 less than the current period, %d.\n",
                                g_tsFieldNames[index], currentPeriod);
    // snprintf returns the length the full text would need, or a negative value on error. A result
    // of 120 is cut to 95, the characters that fit before the NUL.
    message.length = length < 0 ? 0 : length < (int)sizeof message.text ? length : (int)sizeof message.text - 1;
    message.madeFor = currentPeriod;
    message.index = index;
  }
  return &message;
}

static char funcEditPayPeriod(const char *trimmed, int length, int index, EditVerdict *verdict) {
  if (length == 0 || length > 2) return funcRejectField(verdict, "%s: must have 1 or 2 characters: 1 - 52.\n", index);
  if (!funcIsDigitField(trimmed, (size_t)length))
    return funcRejectField(verdict, "%s: some characters are not numbers.\n", index);
  int value = funcDigitsValue(trimmed, length);
  if (value < 1 || value > 52) return funcRejectField(verdict, "%s: must be a value between 1 and 52.\n", index);
  // tm_yday counts from 0, so day 100 falls in period 14 and only pay period 13 is accepted.
  const int currentPeriod = funcCurrentDate()->tm_yday / 7;
  if (value != currentPeriod - 1) {
    const WrongPeriodMessage *message = funcWrongPeriodMessage(currentPeriod, index);
    // The text already holds caption and period, so it bypasses funcRejectField, and g_CC must be
    // set here.
    funcAddVerdictWhole(verdict, index, message->text, (size_t)message->length);
    g_CC = '0';
    return g_CC;
  }
  g_tsStructRec.payPeriod = value;
  return g_CC;
}

static char funcEditHrsWkd(const char *trimmed, int length, int index, EditVerdict *verdict) {
  if (length > 4) return funcRejectField(verdict, "%s: must have between 1 and 4 characters: 0.5 - 60.0.\n", index);
  // Mode '1' allows one decimal point, so "7", "7.5", ".5" and "7." pass. A sign or a lone "."
  // does not.
  if (isNumeric(trimmed, '1') != '1') return funcRejectField(verdict, "%s: some characters are not numbers.\n", index);
  float value = (float)funcDecimalValue(trimmed);
  if (value < 0.5f || value > 60.0f) return funcRejectField(verdict, "%s is out of range: 0.5 - 60.0.\n", index);
  /* Within the range the whole part is the int the value truncates to. */
  const float fraction = value - (float)(int)value;
  // Halves are exact in binary, so comparing floats for equality works here: 7.5 leaves 0.5 and
  // passes, 7.25 leaves 0.25 and fails.
  if (fraction != 0.0f && fraction != 0.5f)
    return funcRejectField(verdict, "%s must be within half hour increments.\n", index);
  g_tsStructRec.hoursWorked = value;
  return g_CC;
}

// One shared signature lets the field index pick the edit, so the table's order must match the TS_
// field indexes.
typedef char (*FieldEdit)(const char *trimmed, int length, int index, EditVerdict *verdict);

/* By field index. */
static const FieldEdit g_tsFieldEdits[TS_FIELD_COUNT] = {funcEditEmpNo, funcEditWorkOrder, funcEditPayPeriod,
                                                         funcEditHrsWkd};

char funcEditTimeSheetFields(char *line, EditVerdict *verdict) {
  char *cursor = line;
  for (int index = 0; index < TS_FIELD_COUNT; index++) {
    // The split moves cursor on to the next field, so the fields must be taken in line order.
    const TrimmedField field = funcSplitTrimmedField(&cursor, FIELD_ENDS_AT_COMMA_OR_LINE_END);
    if (field.empty) {
      funcAddVerdictText(verdict, index, "%s is missing\n", g_tsFieldNames[index]);
      g_CC = '0';
    } else {
      // The result is ignored because g_CC keeps any failure, and the loop goes on so that each
      // bad field gets its message.
      g_tsFieldEdits[index](field.text, (int)field.length, index, verdict);
    }
  }
  return g_CC;
}
