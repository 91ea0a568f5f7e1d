// SPDX-License-Identifier: MIT
// The about box: name, maker, version and build date of the plug-in, read
// from its own version block.
#include <windows.h>

#include "aboutText.h"
#include "hostTypes.h"
#include "menuCommands.h"
#include "pluginRuntime.h"
#include "versionInfo.h"
#include "wideText.h"

namespace {

// readVersionString reuses its buffer: each string is copied out at once.
void funcReadOwnVersionString(const wchar_t *pluginFile, const wchar_t *key, wchar_t (&text)[messageCapacity]) {
  funcCopyText(text, messageCapacity, readVersionString(pluginFile, key));
}

}  // namespace

void PLUGIN_CDECL showAbout() {
  wchar_t pluginFile[MAX_PATH];
  funcPluginFilePath(pluginFile);
  static wchar_t s_description[messageCapacity];
  static wchar_t s_copyright[messageCapacity];
  static wchar_t s_internalName[messageCapacity];
  funcReadOwnVersionString(pluginFile, L"FileDescription", s_description);
  funcReadOwnVersionString(pluginFile, L"LegalCopyright", s_copyright);
  funcReadOwnVersionString(pluginFile, L"InternalName", s_internalName);
  const double version = versionNumber(readVersionString(pluginFile, L"ProductVersion"));
  const wchar_t *message =
      aboutMessageText(s_internalName, s_copyright, version, buildDateText(__DATE__), s_description);
  funcReadOwnVersionString(pluginFile, L"InternalName", s_internalName);
  MessageBoxW(g_runtimeStructRec.nppData._nppHandle, message, s_internalName, MB_ICONINFORMATION);
}
