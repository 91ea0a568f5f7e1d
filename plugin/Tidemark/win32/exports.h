// SPDX-License-Identifier: MIT
// The six functions that the editor looks up by name in the plug-in.
#pragma once

#include "hostInterface.h"

#define PLUGIN_EXPORT extern "C" __declspec(dllexport)

PLUGIN_EXPORT BOOL PLUGIN_CDECL isUnicode();
PLUGIN_EXPORT LRESULT PLUGIN_CDECL messageProc(UINT message, WPARAM wParam, LPARAM lParam);
PLUGIN_EXPORT void PLUGIN_CDECL setInfo(NppData data);
PLUGIN_EXPORT const wchar_t *PLUGIN_CDECL getName();
PLUGIN_EXPORT FuncItem *PLUGIN_CDECL getFuncsArray(int *count);
PLUGIN_EXPORT void PLUGIN_CDECL beNotified(SCNotification *notification);
