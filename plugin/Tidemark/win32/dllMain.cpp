// SPDX-License-Identifier: MIT
// The DLL's entry point and exports, translated into the core's calls.
#include "exports.h"
#include "menuCommands.h"
#include "pluginLifecycle.h"
#include "pluginRuntime.h"
#include "timestampCopy.h"
#include "versionInfo.h"
#include "win32Ports.h"
#include "windowProc.h"
#include "wideText.h"

namespace {

struct MenuEntry {
  const wchar_t *name;
  PluginCommand command;  // null: a separator line
};

// Menu order is the order here. Each slot needs its own entry: one left out would have a null
// name, which funcCopyText hands to wcslen.
const MenuEntry menuEntries[menuCommandCount] = {
    {L"Create a copy of current file with timestamp", copyWithTimestamp},
    {L"", nullptr},
    {L"Options...", showOptionsDialog},
    {L"", nullptr},
    {L"About", showAbout},
};

void funcAttach(HMODULE module) {
  PluginRuntime &runtime = g_runtimeStructRec;
  // The ports go in first, so that core code called later finds its seams filled.
  funcInstallWin32Ports();
  runtime.moduleHandle = module;
  for (int i = 0; i < menuCommandCount; ++i) {
    FuncItem &item = runtime.menuItems[i];
    // A separator's empty text fits as any name does, and its null command is copied along with
    // it.
    funcCopyText(item._itemName, menuItemNameLength, menuEntries[i].name);
    item._pFunc = menuEntries[i].command;
    item._init2Check = false;
    item._pShKey = nullptr;
  }
  runtime.timerId = 0;
}

}  // namespace

// Thread attach and detach also arrive here and are passed over.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH)
    funcAttach(module);
  else if (reason == DLL_PROCESS_DETACH)
    funcPluginShutDown();
  return TRUE;
}

BOOL PLUGIN_CDECL isUnicode() { return TRUE; }

LRESULT PLUGIN_CDECL messageProc(UINT, WPARAM, LPARAM) { return TRUE; }

// The about box, the error box and the options dialog take their owner window from this copy.
void PLUGIN_CDECL setInfo(NppData data) { g_runtimeStructRec.nppData = data; }

const wchar_t *PLUGIN_CDECL getName() {
  // Static because the pointer outlives the call, and separate from readVersionString's buffer,
  // which the next version query overwrites.
  static wchar_t name[messageCapacity];
  wchar_t pluginPath[MAX_PATH];
  funcPluginFilePath(pluginPath);
  funcCopyText(name, messageCapacity, readVersionString(pluginPath, L"InternalName"));
  return name;
}

FuncItem *PLUGIN_CDECL getFuncsArray(int *count) {
  *count = menuCommandCount;
  // This is the runtime's own array, filled at attach, so the pointer stays good after the return.
  return g_runtimeStructRec.menuItems;
}

void PLUGIN_CDECL beNotified(SCNotification *notification) {
  funcPluginNotified(notification->nmhdr.code, pluginWindowProc);
}
