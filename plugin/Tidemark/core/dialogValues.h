// Rules of the options dialog that need no window: reading a number box and
// the question asked for a missing folder.
#pragma once

#include <cstdint>

// The leading digits of a number box as an unsigned 32-bit value: empty text
// gives 0, a number beyond 32 bits the largest value.
std::uint32_t dialogNumberValue(const wchar_t *text);

// The question for a folder that does not exist, naming the folder as typed,
// in a static buffer that the next call overwrites.
const wchar_t *missingFolderQuestion(const wchar_t *folderText);
