// SPDX-License-Identifier: MIT
// The plug-in's menu commands that live in the Win32 layer.
#pragma once

#include "hostTypes.h"

void PLUGIN_CDECL showOptionsDialog();
void PLUGIN_CDECL showAbout();
