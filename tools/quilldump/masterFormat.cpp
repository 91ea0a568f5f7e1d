/* SPDX-License-Identifier: MIT */
/* personnelMaster.dat, as crewmerge keeps it. */
#include <iterator>

#include "dataFormat.h"
#include "personnelRecords.h"
#include "personnelRules.h"

// Describes the master records by layout, record size and rule table: a status of a or i, the
// shared personnel rules, employee numbers that occur once, and a termination date that may be
// empty.
static const FieldRule g_masterRules[] = {
    {"status", RULE_ONE_OF, false, "ai", 0, 0},
    PERSONNEL_FIELD_RULES,
    {"empNo", RULE_UNIQUE, false, NULL, 0, 0},
    {"terminationDate", RULE_DATE, true, NULL, 0, 0},
};

const DataFormat g_masterFormat = {
    g_PersonnelMasterFile,
    MASTER_RECORD_SIZE,
    g_masterLayout,
    (int)std::size(g_masterLayout),
    g_masterRules,
    (int)std::size(g_masterRules),
    NULL,
    NULL,
};
