// SPDX-License-Identifier: MIT
#include "pluginLifecycle.h"

#include "hostInterface.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "saveEngine.h"
#include "settingsStore.h"

PluginRuntime g_runtimeStructRec;

const EditorPort *g_editorPort;
const ProfilePort *g_profilePort;
const SystemPort *g_systemPort;

void funcPluginNotified(UINT code, WNDPROC pluginProcedure) {
  if (code == NPPN_READY) funcPluginReady(pluginProcedure);
}

void funcPluginReady(WNDPROC pluginProcedure) {
  PluginRuntime &runtime = g_runtimeStructRec;
  loadSettings();
  runtime.previousWindowProc = g_editorPort->replaceWindowProc(runtime.nppData._nppHandle, pluginProcedure);
  restartTimer();
}

void funcPluginShutDown() {
  PluginRuntime &runtime = g_runtimeStructRec;
  funcStopSaveTimer();
  // The editor has destroyed its main window by now: putting the procedure
  // back is harmless then, and right for a host that unloads earlier.
  if (runtime.previousWindowProc != nullptr) {
    g_editorPort->replaceWindowProc(runtime.nppData._nppHandle, runtime.previousWindowProc);
    runtime.previousWindowProc = nullptr;
  }
  // Before READY the record holds zeros: writing it would wipe the stored settings.
  if (runtime.settingsLoaded) saveSettings();
}
