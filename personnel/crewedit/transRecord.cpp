/* SPDX-License-Identifier: MIT */
#include "transRecord.h"

#include <stddef.h>
#include <string.h>
#include <time.h>

#include "common/recordBlocks.h"
#include "personnelDefs.h"
#include "personnelRecords.h"

/* The transaction fields lead the validated record in the same order. */
static_assert(offsetof(ValidatedTransRecord, provTaxCode) == offsetof(PersonnelTransRecord, provTaxCode));
// funcWriteRec copies the whole transaction struct, trailing padding included, so editTime must
// start beyond it or the two would overlap.
static_assert(offsetof(ValidatedTransRecord, editTime) >= sizeof(PersonnelTransRecord));

/* A delete carries transCode and empNo only. */
static const int DELETE_FIELD_COUNT = TF_EMP_NO + 1;

int funcClearptStructRec(void) {
  // Zero bytes make text fields empty strings and leave wageCode neither '1' nor '2', so nothing
  // carries over from the previous line.
  memset(&g_ptStructRec, 0, sizeof g_ptStructRec);
  return 0;
}

int funcWriteRec(int recordNumber) {
  ValidatedTransRecord recordStructRec;
  memset(&recordStructRec, 0, sizeof recordStructRec);
  memcpy(&recordStructRec, &g_ptStructRec, sizeof g_ptStructRec);
  recordStructRec.editTime = (int64_t)time(NULL);

  unsigned char buffer[EDITED_TRANS_RECORD_SIZE];
  // Fields that a delete does not pack stay zero in the file.
  memset(buffer, 0, sizeof buffer);
  int fieldCount = recordStructRec.transCode == 'd' ? DELETE_FIELD_COUNT : (int)TRANS_FIELD_COUNT;
  funcPackRecord(g_editedTransLayout, fieldCount, &recordStructRec, buffer);
  // Packed on its own because both field counts stop before the edit time.
  funcPackRecord(&g_editedTransLayout[TF_EDIT_TIME], 1, &recordStructRec, buffer);
  return funcAddRecord(buffer, recordNumber);
}
