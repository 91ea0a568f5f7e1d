// SPDX-License-Identifier: MIT
// The menu command that writes a time-stamped copy of the current document.
#pragma once

#include "hostTypes.h"

// C:\Notes\todo.txt at 09:30:05 on 31 January 2024 is copied to
// C:\Notes\todo_20240131093005.txt. A copy that cannot be written, or whose
// name would pass 259 characters (the editor would cut it), is not asked
// for: the user is told why in a box. A new document is left alone.
void PLUGIN_CDECL copyWithTimestamp();
