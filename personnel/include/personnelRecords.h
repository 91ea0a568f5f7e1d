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

/* The transaction fields at their offsets; in the edited and the master
   record alike, with status in the place of transCode. */
/* clang-format off */
#define PERSONNEL_COMMON_FIELDS(Record, codeField)          \
  RECORD_FIELD(Record, codeField, 0, FIELD_CHAR),           \
  RECORD_FIELD(Record, empNo, 1, FIELD_INT32),              \
  RECORD_FIELD(Record, lastName, 5, FIELD_TEXT),            \
  RECORD_FIELD(Record, initial, 30, FIELD_CHAR),            \
  RECORD_FIELD(Record, firstName, 31, FIELD_TEXT),          \
  RECORD_FIELD(Record, streetAddress, 46, FIELD_TEXT),      \
  RECORD_FIELD(Record, townName, 71, FIELD_TEXT),           \
  RECORD_FIELD(Record, province, 96, FIELD_TEXT),           \
  RECORD_FIELD(Record, postalCode, 99, FIELD_TEXT),         \
  RECORD_FIELD(Record, telephone, 106, FIELD_TEXT),         \
  RECORD_FIELD(Record, birthDate, 117, FIELD_TEXT),         \
  RECORD_FIELD(Record, sex, 126, FIELD_CHAR),               \
  RECORD_FIELD(Record, maritalStatus, 127, FIELD_CHAR),     \
  RECORD_FIELD(Record, employmentDate, 128, FIELD_TEXT),    \
  RECORD_FIELD(Record, wageCode, 137, FIELD_CHAR),          \
  RECORD_FIELD(Record, wage, 138, FIELD_FLOAT32),           \
  RECORD_FIELD(Record, fedTaxCode, 142, FIELD_INT32),       \
  RECORD_FIELD(Record, provTaxCode, 146, FIELD_INT32)
/* clang-format on */

/* editedPersonnelTrans.dat: the eighteen transaction fields, then editTime. */
inline constexpr FieldLayout g_editedTransLayout[] = {
    PERSONNEL_COMMON_FIELDS(ValidatedTransRecord, transCode),
    RECORD_FIELD(ValidatedTransRecord, editTime, 150, FIELD_TIME64),
};

/* transSK.dat */
inline constexpr FieldLayout g_transKeyLayout[] = {
    RECORD_FIELD(TransKeyRecord, transCode, 0, FIELD_CHAR),
    RECORD_FIELD(TransKeyRecord, empNo, 1, FIELD_INT32),
    RECORD_FIELD(TransKeyRecord, recNo, 5, FIELD_INT32),
};

/* personnelMaster.dat */
inline constexpr FieldLayout g_masterLayout[] = {
    PERSONNEL_COMMON_FIELDS(PersonnelMasterRecord, status),
    RECORD_FIELD(PersonnelMasterRecord, accVac, 150, FIELD_INT32),
    RECORD_FIELD(PersonnelMasterRecord, ytdVac, 154, FIELD_INT32),
    RECORD_FIELD(PersonnelMasterRecord, ytdGross, 158, FIELD_FLOAT32),
    RECORD_FIELD(PersonnelMasterRecord, ytdFedTax, 162, FIELD_FLOAT32),
    RECORD_FIELD(PersonnelMasterRecord, ytdProvTax, 166, FIELD_FLOAT32),
    RECORD_FIELD(PersonnelMasterRecord, ytdPension, 170, FIELD_FLOAT32),
    RECORD_FIELD(PersonnelMasterRecord, terminationDate, 174, FIELD_TEXT),
    RECORD_FIELD(PersonnelMasterRecord, lastUpdated, 183, FIELD_TIME64),
};

static_assert(sizeof g_editedTransLayout / sizeof g_editedTransLayout[0] == TF_COUNT);
static_assert(sizeof g_transKeyLayout / sizeof g_transKeyLayout[0] == KF_COUNT);
static_assert(sizeof g_masterLayout / sizeof g_masterLayout[0] == MF_COUNT);
static_assert(funcLayoutIsSound(g_editedTransLayout, TF_COUNT, EDITED_TRANS_RECORD_SIZE));
static_assert(funcLayoutIsSound(g_transKeyLayout, KF_COUNT, TRANS_KEY_RECORD_SIZE));
static_assert(funcLayoutIsSound(g_masterLayout, MF_COUNT, MASTER_RECORD_SIZE));

#undef PERSONNEL_COMMON_FIELDS

#endif
