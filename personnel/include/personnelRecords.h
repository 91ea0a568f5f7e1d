/* SPDX-License-Identifier: MIT */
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
  TRANS_KEY_RECORD_SIZE = 9,
  MASTER_RECORD_SIZE = 191,
};

/* The fields of editedPersonnelTrans.dat, in record order. */
enum EditedTransField {
  TF_TRANS_CODE,
  TF_EMP_NO,
  TF_LAST_NAME,
  TF_INITIAL,
  TF_FIRST_NAME,
  TF_STREET_ADDRESS,
  TF_TOWN_NAME,
  TF_PROVINCE,
  TF_POSTAL_CODE,
  TF_TELEPHONE,
  TF_BIRTH_DATE,
  TF_SEX,
  TF_MARITAL_STATUS,
  TF_EMPLOYMENT_DATE,
  TF_WAGE_CODE,
  TF_WAGE,
  TF_FED_TAX_CODE,
  TF_PROV_TAX_CODE,
  TF_EDIT_TIME,
  TF_COUNT,
  TRANS_FIELD_COUNT = TF_EDIT_TIME /* the transaction fields, without editTime */
};

/* The fields of transSK.dat. */
enum TransKeyField { KF_TRANS_CODE, KF_EMP_NO, KF_REC_NO, KF_COUNT };

/* The fields of personnelMaster.dat: the transaction fields at their places
   (status for transCode), then the totals. */
enum MasterField {
  MF_STATUS,
  MF_EMP_NO,
  MF_LAST_NAME,
  MF_INITIAL,
  MF_FIRST_NAME,
  MF_STREET_ADDRESS,
  MF_TOWN_NAME,
  MF_PROVINCE,
  MF_POSTAL_CODE,
  MF_TELEPHONE,
  MF_BIRTH_DATE,
  MF_SEX,
  MF_MARITAL_STATUS,
  MF_EMPLOYMENT_DATE,
  MF_WAGE_CODE,
  MF_WAGE,
  MF_FED_TAX_CODE,
  MF_PROV_TAX_CODE,
  MF_ACC_VAC,
  MF_YTD_VAC,
  MF_YTD_GROSS,
  MF_YTD_FED_TAX,
  MF_YTD_PROV_TAX,
  MF_YTD_PENSION,
  MF_TERMINATION_DATE,
  MF_LAST_UPDATED,
  MF_COUNT
};
static_assert((int)MF_PROV_TAX_CODE == (int)TF_PROV_TAX_CODE, "the master record starts with the transaction fields");

#define PERSONNEL_FIELD(Record, field, offset, width, kind) \
  { #field, offset, width, kind, offsetof(Record, field) }

/* The transaction fields at their offsets; in the edited and the master
   record alike, with status in the place of transCode. */
/* clang-format off */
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
/* clang-format on */

/* editedPersonnelTrans.dat: the eighteen transaction fields, then editTime. */
inline constexpr FieldLayout g_editedTransLayout[] = {
    PERSONNEL_COMMON_FIELDS(ValidatedTransRecord, transCode),
    PERSONNEL_FIELD(ValidatedTransRecord, editTime, 150, 8, FIELD_TIME64),
};

/* transSK.dat */
inline constexpr FieldLayout g_transKeyLayout[] = {
    PERSONNEL_FIELD(TransKeyRecord, transCode, 0, 1, FIELD_CHAR),
    PERSONNEL_FIELD(TransKeyRecord, empNo, 1, 4, FIELD_INT32),
    PERSONNEL_FIELD(TransKeyRecord, recNo, 5, 4, FIELD_INT32),
};

/* personnelMaster.dat */
inline constexpr FieldLayout g_masterLayout[] = {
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

static_assert(sizeof g_editedTransLayout / sizeof g_editedTransLayout[0] == TF_COUNT);
static_assert(sizeof g_transKeyLayout / sizeof g_transKeyLayout[0] == KF_COUNT);
static_assert(sizeof g_masterLayout / sizeof g_masterLayout[0] == MF_COUNT);

#undef PERSONNEL_COMMON_FIELDS
#undef PERSONNEL_FIELD

#endif
