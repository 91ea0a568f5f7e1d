/* File layouts of the personnel batch: the edited transaction record (158
   bytes), the sorted key record (9 bytes) and the master record (191 bytes).
   Writers and readers of a file use the same table. */
#ifndef PERSONNEL_RECORDS_H
#define PERSONNEL_RECORDS_H

#include <stddef.h>

#include "personnelDefs.h"
#include "common/recordLayout.h"

enum {
  EDITED_TRANS_RECORD_SIZE = 158,
  TRANS_FIELD_COUNT = 18, /* the transaction fields, without editTime */
  TRANS_KEY_RECORD_SIZE = 9,
  MASTER_RECORD_SIZE = 191,
};

#define PERSONNEL_FIELD(Record, field, offset, width, kind) \
  { #field, offset, width, kind, offsetof(Record, field) }

/* The transaction fields at their offsets; in the edited and the master
   record alike, with status in the place of transCode. */
#define PERSONNEL_COMMON_FIELDS(Record, codeField)                \
  PERSONNEL_FIELD(Record, codeField, 0, 1, FIELD_CHAR),           \
  PERSONNEL_FIELD(Record, empNo, 1, 4, FIELD_INT32),              \
  PERSONNEL_FIELD(Record, lastName, 5, 25, FIELD_TEXT),           \
  PERSONNEL_FIELD(Record, initial, 30, 1, FIELD_CHAR),            \
  PERSONNEL_FIELD(Record, firstName, 31, 15, FIELD_TEXT),         \
  PERSONNEL_FIELD(Record, streetAddress, 46, 25, FIELD_TEXT),     \
  PERSONNEL_FIELD(Record, townName, 71, 25, FIELD_TEXT),          \
  PERSONNEL_FIELD(Record, province, 96, 3, FIELD_TEXT),           \
  PERSONNEL_FIELD(Record, postalCode, 99, 7, FIELD_TEXT),         \
  PERSONNEL_FIELD(Record, telephone, 106, 11, FIELD_TEXT),        \
  PERSONNEL_FIELD(Record, birthDate, 117, 9, FIELD_TEXT),         \
  PERSONNEL_FIELD(Record, sex, 126, 1, FIELD_CHAR),               \
  PERSONNEL_FIELD(Record, maritalStatus, 127, 1, FIELD_CHAR),     \
  PERSONNEL_FIELD(Record, employmentDate, 128, 9, FIELD_TEXT),    \
  PERSONNEL_FIELD(Record, wageCode, 137, 1, FIELD_CHAR),          \
  PERSONNEL_FIELD(Record, wage, 138, 4, FIELD_FLOAT32),           \
  PERSONNEL_FIELD(Record, fedTaxCode, 142, 4, FIELD_INT32),       \
  PERSONNEL_FIELD(Record, provTaxCode, 146, 4, FIELD_INT32)

/* editedPersonnelTrans.dat: the eighteen transaction fields, then editTime. */
inline const FieldLayout g_editedTransLayout[TRANS_FIELD_COUNT + 1] = {
    PERSONNEL_COMMON_FIELDS(ValidatedTransRecord, transCode),
    PERSONNEL_FIELD(ValidatedTransRecord, editTime, 150, 8, FIELD_TIME64),
};

/* transSK.dat */
inline const FieldLayout g_transKeyLayout[3] = {
    PERSONNEL_FIELD(TransKeyRecord, transCode, 0, 1, FIELD_CHAR),
    PERSONNEL_FIELD(TransKeyRecord, empNo, 1, 4, FIELD_INT32),
    PERSONNEL_FIELD(TransKeyRecord, recNo, 5, 4, FIELD_INT32),
};

/* personnelMaster.dat */
inline const FieldLayout g_masterLayout[26] = {
    PERSONNEL_COMMON_FIELDS(PersonnelMasterRecord, status),
    PERSONNEL_FIELD(PersonnelMasterRecord, accVac, 150, 4, FIELD_INT32),
    PERSONNEL_FIELD(PersonnelMasterRecord, ytdVac, 154, 4, FIELD_INT32),
    PERSONNEL_FIELD(PersonnelMasterRecord, ytdGross, 158, 4, FIELD_FLOAT32),
    PERSONNEL_FIELD(PersonnelMasterRecord, ytdFedTax, 162, 4, FIELD_FLOAT32),
    PERSONNEL_FIELD(PersonnelMasterRecord, ytdProvTax, 166, 4, FIELD_FLOAT32),
    PERSONNEL_FIELD(PersonnelMasterRecord, ytdPension, 170, 4, FIELD_FLOAT32),
    PERSONNEL_FIELD(PersonnelMasterRecord, terminationDate, 174, 9, FIELD_TEXT),
    PERSONNEL_FIELD(PersonnelMasterRecord, lastUpdated, 183, 8, FIELD_TIME64),
};

#undef PERSONNEL_COMMON_FIELDS
#undef PERSONNEL_FIELD

#endif
