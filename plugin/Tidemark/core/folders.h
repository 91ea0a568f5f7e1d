// SPDX-License-Identifier: MIT
// Folders that the plug-in needs before it writes into them.
#pragma once

// Creates folder with its missing parents when it does not exist; true when
// it exists afterwards.
bool funcEnsureFolder(const wchar_t *folder);
