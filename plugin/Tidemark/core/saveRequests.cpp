// SPDX-License-Identifier: MIT
#include "saveRequests.h"

#include "pathVariables.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

void funcPlanNamed(NamedFilesMode mode, SaveRequest &request) {
  if (mode == NamedFilesMode::Overwrite) {
    request.kind = SaveKind::Save;
    funcCopyText(request.target, targetCapacity, request.document);
  } else if (mode == NamedFilesMode::AutorecoverBeside) {
    request.kind = SaveKind::Copy;
    wchar_t target[pathCapacity];
    funcAskFullPath(target);
    if (funcAppendText(target, pathCapacity, L"~"))
      funcCopyText(request.target, targetCapacity, target);
    else
      request.obstacle = SaveObstacle::TooLong;
  }
}

// The new document under its title in the folder that folderText expands to.
void funcPlanIntoFolder(const wchar_t *folderText, SaveKind kind, SaveRequest &request) {
  request.kind = kind;
  const wchar_t *expanded = expandPathVariables(folderText);
  wchar_t target[pathCapacity];
  if (expanded == nullptr || !funcCopyText(request.folder, pathCapacity, expanded) ||
      !funcCopyText(target, pathCapacity, request.folder) || !funcAppendPath(target, pathCapacity, request.document)) {
    request.obstacle = SaveObstacle::TooLong;
    return;
  }
  funcCopyText(request.target, targetCapacity, target);
}

void funcPlanNew(const PluginSettings &settings, SaveRequest &request) {
  switch (settings.unNamedFilesMode) {
    case UnNamedFilesMode::AskForName: request.kind = SaveKind::Save; break;
    case UnNamedFilesMode::SaveSilently:
      funcPlanIntoFolder(settings.unNamedFilesSaveFolder, SaveKind::SaveAs, request);
      break;
    case UnNamedFilesMode::AutorecoverInFolder:
      funcPlanIntoFolder(settings.unNamedFilesRecoverFolder, SaveKind::Copy, request);
      break;
    default: break;
  }
}

// A folder with a device in its path is never made; a missing one is made
// with its parents before its target is asked about.
SaveObstacle funcTargetObstacleOf(const SaveRequest &request) {
  if (request.target[0] == L'\0') return SaveObstacle::None;  // the editor asks for a name
  if (request.folder[0] != L'\0') {
    if (funcNamesDevice(request.folder)) return SaveObstacle::Device;
    if (!funcEnsureFolder(request.folder)) return SaveObstacle::NoFolder;
  }
  return funcTargetObstacle(request.target);
}

}  // namespace

LRESULT funcSendEditor(UINT message, WPARAM wParam, LPARAM lParam) {
  return g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, message, wParam, lParam);
}

void funcAskFullPath(wchar_t (&path)[pathCapacity]) {
  path[0] = L'\0';
  funcSendEditor(NPPM_GETFULLCURRENTPATH, pathCapacity, reinterpret_cast<LPARAM>(path));
  path[pathCapacity - 1] = L'\0';
}

int funcFocusedView() {
  return g_editorPort->focusedWindow() == g_runtimeStructRec.nppData._scintillaSecondHandle ? secondView : mainView;
}

HWND funcEditingWindow(int view) {
  const NppData &windows = g_runtimeStructRec.nppData;
  return view == secondView ? windows._scintillaSecondHandle : windows._scintillaMainHandle;
}

bool funcModesCanSave(const PluginSettings &settings) {
  switch (settings.namedFilesMode) {
    case NamedFilesMode::Overwrite:
    case NamedFilesMode::AutorecoverBeside: return true;
    default: break;
  }
  switch (settings.unNamedFilesMode) {
    case UnNamedFilesMode::AskForName:
    case UnNamedFilesMode::SaveSilently:
    case UnNamedFilesMode::AutorecoverInFolder: return true;
    default: return false;
  }
}

void funcPlanSave(const PluginSettings &settings, HWND editingWindow, SaveRequest &request) {
  request.kind = SaveKind::None;
  request.folder[0] = L'\0';
  request.target[0] = L'\0';
  request.obstacle = SaveObstacle::None;
  funcAskFullPath(request.document);
  if (funcIsNamedPath(request.document))
    funcPlanNamed(settings.namedFilesMode, request);
  else
    funcPlanNew(settings, request);
  if (request.kind == SaveKind::None || request.obstacle != SaveObstacle::None) return;
  if (funcIsReadOnlyInEditor(editingWindow))
    request.obstacle = SaveObstacle::ReadOnlyDocument;
  else
    request.obstacle = funcTargetObstacleOf(request);
}

bool funcIsReadOnlyInEditor(HWND editingWindow) {
  return g_editorPort->sendMessage(editingWindow, SCI_GETREADONLY, 0, 0) != 0;
}

SaveObstacle funcTargetObstacle(const wchar_t *target) {
  if (funcNamesDevice(target)) return SaveObstacle::Device;
  return g_systemPort->checkWritable(target);
}

void funcSendSaveRequest(const SaveRequest &request) {
  switch (request.kind) {
    case SaveKind::Save: funcSendEditor(NPPM_SAVECURRENTFILE, 0, 0); break;
    case SaveKind::SaveAs: funcSendEditor(NPPM_SAVECURRENTFILEAS, 0, reinterpret_cast<LPARAM>(request.target)); break;
    case SaveKind::Copy: funcSendEditor(NPPM_SAVECURRENTFILEAS, 1, reinterpret_cast<LPARAM>(request.target)); break;
    case SaveKind::None: break;
  }
}
