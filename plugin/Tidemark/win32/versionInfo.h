// SPDX-License-Identifier: MIT
// Strings of a file's version block.
#pragma once

#include <windows.h>

// One string of the file's version block (first translation), in a static
// buffer that the next call overwrites; empty text when there is none.
const wchar_t *readVersionString(const wchar_t *filePath, const wchar_t *key);
// The plug-in's own file (empty when it cannot be had), for readVersionString.
void funcPluginFilePath(wchar_t (&path)[MAX_PATH]);
