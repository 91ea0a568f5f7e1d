// SPDX-License-Identifier: MIT
#include "windowProc.h"

#include "pluginRuntime.h"
#include "saveEngine.h"

LRESULT CALLBACK pluginWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A deactivation is saved before the editor itself sees it.
  funcOnMainWindowMessage(message, wParam);
  return CallWindowProcW(g_runtimeStructRec.previousWindowProc, window, message, wParam, lParam);
}
