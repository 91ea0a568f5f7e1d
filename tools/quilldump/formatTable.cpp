/* SPDX-License-Identifier: MIT */
#include <string.h>

#include "dataFormat.h"

// Finds a format by its exact file name, and a field or its date rule within one, by scanning
// tables in order; a miss gives NULL or false.
static const DataFormat *const g_arrFormats[] = {
    &g_editedTransFormat, &g_transKeyFormat,         &g_masterFormat,         &g_validTimeSheetFormat,
    &g_inventoryFormat,   &g_transactionsTextFormat, &g_timeSheetsTextFormat,
};

const DataFormat *funcFindFormat(const char *name) {
  for (const DataFormat *format : g_arrFormats) {
    if (strcmp(format->name, name) == 0) return format;
  }
  return NULL;
}

const char *funcKnownFormatNames(void) {
  // Filled on the first call and returned again by later ones, so callers share one buffer; each
  // append leaves room for the terminator, and a longer list is cut.
  static char names[256];
  if (names[0] == '\0') {
    for (const DataFormat *format : g_arrFormats) {
      if (names[0] != '\0') strncat(names, ", ", sizeof names - strlen(names) - 1);
      strncat(names, format->name, sizeof names - strlen(names) - 1);
    }
  }
  return names;
}

const FieldLayout *funcFindField(const DataFormat *format, const char *name) {
  for (int i = 0; i < format->fieldCount; i++) {
    if (strcmp(format->layout[i].name, name) == 0) return &format->layout[i];
  }
  return NULL;
}

bool funcIsDateField(const DataFormat *format, const FieldLayout *field) {
  // A field may have several rules, so one RULE_DATE among them is enough.
  for (int i = 0; i < format->ruleCount; i++) {
    if (format->rules[i].kind == RULE_DATE && strcmp(format->rules[i].field, field->name) == 0) return true;
  }
  return false;
}
