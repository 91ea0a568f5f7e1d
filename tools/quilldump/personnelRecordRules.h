/* SPDX-License-Identifier: MIT */
/* The rules of the transaction fields, which the edited and the master
   records share: the values crewedit can write into them. A change leaves
   every field but the employee number empty when it gives no value. */
#ifndef QUILLDUMP_PERSONNEL_RECORD_RULES_H
#define QUILLDUMP_PERSONNEL_RECORD_RULES_H

#include "dataFormat.h"

#define EMP_NO_RULE \
  { "empNo", RULE_RANGE, false, NULL, 100, 1000 }

#define PERSONNEL_FIELD_RULES                                                                              \
  EMP_NO_RULE, {"birthDate", RULE_DATE, true, NULL, 0, 0}, {"sex", RULE_ONE_OF, true, "mfMF", 0, 0},       \
      {"maritalStatus", RULE_ONE_OF, true, "msMS", 0, 0}, {"employmentDate", RULE_DATE, true, NULL, 0, 0}, \
      {"wageCode", RULE_ONE_OF, true, "12", 0, 0}, {"fedTaxCode", RULE_RANGE, true, NULL, 1, 4}, {         \
    "provTaxCode", RULE_RANGE, true, NULL, 1, 4                                                            \
  }

#endif
