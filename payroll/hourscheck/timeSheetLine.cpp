/* SPDX-License-Identifier: MIT */
#include "timeSheetLine.h"

#include <stdio.h>

#include "common/lineFields.h"
#include "timeSheetDefs.h"
#include "timeSheetEdits.h"

namespace {

// Cuts a line into fields and passes each non-empty one to the edit at its index, so this table
// must keep the order of the columns and captions.
typedef char (*FieldEdit)(const char *text, int index);

/* By field index. */
const FieldEdit g_tsFieldEdits[TS_FIELD_COUNT] = {funcEditEmpNo, funcEditWorkOrder, funcEditPayPeriod, funcEditHrsWkd};

}  // namespace

char funcEditTimeSheetFields(char *line) {
  char *cursor = line;
  for (int index = 0; index < TS_FIELD_COUNT; index++) {
    const char *field = funcSplitField(&cursor, ",\r\n");
    if (field[0] == '\0') {
      printf("%s is missing\n", g_tsFieldNames[index]);
      g_CC = '0';
    } else {
      // The result can be dropped because a failure stays in g_CC.
      g_tsFieldEdits[index](field, index);
    }
  }
  return g_CC;
}
