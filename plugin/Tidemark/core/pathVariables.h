// SPDX-License-Identifier: MIT
// Expansion of folder texts holding $variables$ and %environment% references.
#pragma once

#include <cstddef>

// Replaces every occurrence of pattern in text (a buffer of capacity wide
// characters), ignoring letter case, and returns text; an occurrence whose
// replacement would not fit stays as it was. Null when an argument is missing.
wchar_t *replaceAllIgnoreCase(wchar_t *text, std::size_t capacity, const wchar_t *pattern, const wchar_t *replacement);

// The expanded path in a static buffer that the next call overwrites, or null
// when the expansion does not fit in a path.
const wchar_t *expandPathVariables(const wchar_t *folderText);
