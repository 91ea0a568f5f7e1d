// SPDX-License-Identifier: MIT
// The system's folder browser.
#pragma once

#include <windows.h>

// Opens the folder browser, owned by owner, on startFolder; returns the chosen
// folder's path, or empty text when the user cancels (or picks an item that
// is no file-system folder). The result lives in a static buffer that the
// next call overwrites.
const wchar_t *chooseFolder(HWND owner, const wchar_t *startFolder);
