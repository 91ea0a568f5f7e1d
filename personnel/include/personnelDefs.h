/* SPDX-License-Identifier: MIT */
/* Definitions shared by the personnel programs: file names, field captions,
   province codes, the condition code and the in-memory records. Every program
   gets its own instance of each global. */
#ifndef PERSONNEL_DEFS_H
#define PERSONNEL_DEFS_H

#include <stdint.h>
#include <time.h>

inline const char g_TransFile[] = "personnelTransactions.txt";
inline const char g_EditedTransFile[] = "editedPersonnelTrans.dat";
inline const char g_SortedTransKeyFile[] = "transSK.dat";
inline const char g_PersonnelMasterFile[] = "personnelMaster.dat";

/* Captions of the fields of an add or change line, by field index. */
inline const char *const g_empFieldNames[17] = {
    "Employee Number",     "Last Name",  "Initial",  "First Name",
    "Street Address",      "Town Name",  "Province", "Postal Code",
    "Telephone",           "Birth Date", "sex",      "Marital Status",
    "Employment Date",     "Wage Code",  "Wage",     "Federal Tax Code",
    "Provincial Tax Code",
};

inline const char *const g_Provinces[13] = {"NL", "PE", "NS", "NB", "QC", "ON", "MB",
                                            "SK", "AB", "BC", "YT", "NT", "NU"};

/* '1': the record in hand is valid so far; '0': it failed an edit. */
inline char g_intCC = '1';

/* The fields of a person that a transaction and the master record share,
   after their one-byte code, in declaration order. */
#define PERSONNEL_PERSON_FIELDS \
  int32_t empNo;                \
  char lastName[25];            \
  char initial;                 \
  char firstName[15];           \
  char streetAddress[25];       \
  char townName[25];            \
  char province[3];             \
  char postalCode[7];           \
  char telephone[11];           \
  char birthDate[9];            \
  char sex;                     \
  char maritalStatus;           \
  char employmentDate[9];       \
  char wageCode;                \
  float wage;                   \
  int32_t fedTaxCode;           \
  int32_t provTaxCode;

/* The eighteen fields of a personnel transaction, in declaration order. */
#define PERSONNEL_TRANS_FIELDS \
  char transCode;              \
  PERSONNEL_PERSON_FIELDS

struct PersonnelTransRecord {
  PERSONNEL_TRANS_FIELDS
};

/* A transaction as written to and read back from the edited file. */
struct ValidatedTransRecord {
  PERSONNEL_TRANS_FIELDS
  int64_t editTime;
};

struct TransKeyRecord {
  char transCode;
  int32_t empNo;
  int32_t recNo;
};

struct PersonnelMasterRecord {
  char status; /* 'a' active, 'i' inactive */
  PERSONNEL_PERSON_FIELDS
  int32_t accVac;
  int32_t ytdVac;
  float ytdGross;
  float ytdFedTax;
  float ytdProvTax;
  float ytdPension;
  char terminationDate[9];
  int64_t lastUpdated;
};

inline PersonnelTransRecord g_ptStructRec;
inline TransKeyRecord ptkStructRec;

#endif
