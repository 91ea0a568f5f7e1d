// SPDX-License-Identifier: MIT
// The plug-in's run-time record: one instance for as long as the DLL is
// loaded, defined with the plug-in's life (pluginLifecycle.cpp).
#pragma once

#include "hostInterface.h"
#include "pluginSettings.h"
#include "skipNotes.h"

constexpr int menuCommandCount = 5;

// What started a save pass.
enum class PassTrigger { FocusLoss, Timer };

struct PluginRuntime {
  NppData nppData;             // set by setInfo, never changed afterwards
  HMODULE moduleHandle;        // the plug-in's own module
  UINT_PTR timerId;            // the running save timer, 0 when none
  WNDPROC previousWindowProc;  // the main window's procedure before READY
  wchar_t settingsPath[pathCapacity];
  bool settingsPathKnown;
  bool settingsLoaded;      // READY arrived: the settings hold the file's values
  bool savePassRunning;     // a pass is in progress (guards re-entry)
  PassTrigger passTrigger;  // of the running pass
  bool drawingFrozen;       // the pass stopped the editor's drawing
  FuncItem menuItems[menuCommandCount];
  PluginSettings settings;
  PluginSettings settingsAsLoaded;  // as read at READY: unload writes only what changed
  SkipNotes skipNotes;              // what the user was told about unsaved documents
};

extern PluginRuntime g_runtimeStructRec;
