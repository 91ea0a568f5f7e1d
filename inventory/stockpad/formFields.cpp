/* SPDX-License-Identifier: MIT */
#include "formFields.h"

// Caps each field in enum order; Description's 25 leaves one byte of its buffer for the
// terminator.
const int g_inputFieldLengths[INPUT_FIELD_COUNT] = {8, 25, 10, 7, 5};
