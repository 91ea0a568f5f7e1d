/* SPDX-License-Identifier: MIT */
/* editedPersonnelTrans.dat, as crewedit writes it. */
#include <iterator>

#include "dataFormat.h"
#include "personnelRecords.h"
#include "personnelRules.h"

// Describes the edited transaction records by layout, record size and rule table: the code byte
// must be a, c or d, and the shared personnel rules cover the other fields named there.
static const FieldRule g_editedTransRules[] = {
    {"transCode", RULE_ONE_OF, false, "acd", 0, 0},
    PERSONNEL_FIELD_RULES,
};

const DataFormat g_editedTransFormat = {
    g_EditedTransFile,
    EDITED_TRANS_RECORD_SIZE,
    g_editedTransLayout,
    (int)std::size(g_editedTransLayout),
    g_editedTransRules,
    (int)std::size(g_editedTransRules),
    NULL,
    NULL,
};
