// SPDX-License-Identifier: MIT
// The save requests that the plug-in sends the editor for its current
// document, each decided before it is sent: which request and target the
// settings ask for, and whether anything stands in its way.
#pragma once

#include <cstddef>

#include "hostInterface.h"
#include "pluginSettings.h"
#include "saveTargets.h"

enum class SaveKind {
  None,
  Save,    // NPPM_SAVECURRENTFILE: in place, or the editor asks for a name
  SaveAs,  // the document takes the target path
  Copy,    // a copy at the target; the document stays as it is
};

struct SaveRequest {
  SaveKind kind;
  wchar_t document[pathCapacity];  // full path, or a new document's title
  wchar_t folder[pathCapacity];    // a new document's folder; empty in the other modes
  wchar_t target[pathCapacity];    // the file to be written; empty when the editor asks
  SaveObstacle obstacle;           // None: the request can be sent
};

LRESULT funcSendEditor(UINT message, WPARAM wParam, LPARAM lParam);
void funcAskFullPath(wchar_t (&path)[pathCapacity]);
int funcFocusedView();  // the view whose editing window has the keyboard focus
HWND funcEditingWindow(int view);

// Whether either mode can make a pass save anything at all.
bool funcModesCanSave(const PluginSettings &settings);
// What the settings ask for the current document, shown in editingWindow,
// and what stands in its way (a missing folder for new documents is made
// here first).
void funcPlanSave(const PluginSettings &settings, HWND editingWindow, SaveRequest &request);
// The editor's read-only flag of the document that editingWindow shows.
bool funcIsReadOnlyInEditor(HWND editingWindow);
// Why target cannot be written: a device name, the system's answer, or no
// room on its volume for the text that editingWindow shows.
SaveObstacle funcTargetObstacle(const wchar_t *target, HWND editingWindow);
void funcSendSaveRequest(const SaveRequest &request);
