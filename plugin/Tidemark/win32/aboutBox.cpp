// SPDX-License-Identifier: MIT
// The about box, owned by the editor's main window.
#include <windows.h>

#include "aboutContent.h"
#include "menuCommands.h"
#include "pluginRuntime.h"

void PLUGIN_CDECL showAbout() {
  const AboutContent about = aboutContent();
  MessageBoxW(g_runtimeStructRec.nppData._nppHandle, about.message, about.caption, MB_ICONINFORMATION);
}
