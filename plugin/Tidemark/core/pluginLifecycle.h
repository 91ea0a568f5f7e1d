// SPDX-License-Identifier: MIT
// The plug-in's life: its run-time record and its three seams (defined with
// these), start-up when the editor is ready and shutdown when the DLL is
// unloaded.
#pragma once

#include "hostTypes.h"

// A notification of the editor: only READY starts the plug-in, which then
// makes pluginProcedure the main window's procedure.
void funcPluginNotified(UINT code, WNDPROC pluginProcedure);
// Settings loaded, the main window's procedure replaced, the timer started.
void funcPluginReady(WNDPROC pluginProcedure);
// The timer stopped and the window procedure put back, each only when READY
// set it up; the settings written only when READY loaded them.
void funcPluginShutDown();
