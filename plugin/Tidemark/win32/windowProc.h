// SPDX-License-Identifier: MIT
// The replacement procedure of the editor's main window.
#pragma once

#include <windows.h>

LRESULT CALLBACK pluginWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
