// SPDX-License-Identifier: MIT
// Moving PluginSettings between memory and the ini file.
#pragma once

#include <cstddef>

// The ini file's full path, computed once; empty text when it would not fit.
const wchar_t *settingsFilePath();
// The plug-in's internal name without blanks: the ini file's base name.
void settingsBaseName(wchar_t *buffer, std::size_t capacity);
void loadSettings();
void saveSettings();
