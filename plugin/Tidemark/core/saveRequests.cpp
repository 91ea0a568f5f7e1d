// SPDX-License-Identifier: MIT
#include "saveRequests.h"

#include <cstdint>

#include "pathVariables.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

void funcPlanNamed(NamedFilesMode mode, SaveRequest &request) {
  if (mode == NamedFilesMode::Overwrite) {
    request.kind = SaveKind::Save;
    funcCopyText(request.target, pathCapacity, request.document);
  } else if (mode == NamedFilesMode::AutorecoverBeside) {
    request.kind = SaveKind::Copy;
    funcAskFullPath(request.target);
    if (!funcAppendText(request.target, pathCapacity, L"~")) request.obstacle = SaveObstacle::TooLong;
  }
}

// The new document under its title in the folder that folderText expands to.
void funcPlanIntoFolder(const wchar_t *folderText, SaveKind kind, SaveRequest &request) {
  request.kind = kind;
  const wchar_t *expanded = expandPathVariables(folderText);
  if (expanded == nullptr || !funcCopyText(request.folder, pathCapacity, expanded) ||
      !funcCopyText(request.target, pathCapacity, request.folder) ||
      !funcAppendPath(request.target, pathCapacity, request.document)) {
    request.target[0] = L'\0';
    request.obstacle = SaveObstacle::TooLong;
  }
}

void funcPlanNew(const PluginSettings &settings, SaveRequest &request) {
  switch (settings.unNamedFilesMode) {
    // Target stays empty here, which funcTargetObstacleOf takes as nothing to check.
    case UnNamedFilesMode::AskForName: request.kind = SaveKind::Save; break;
    case UnNamedFilesMode::SaveSilently:
      funcPlanIntoFolder(settings.unNamedFilesSaveFolder, SaveKind::SaveAs, request);
      break;
    case UnNamedFilesMode::AutorecoverInFolder:
      funcPlanIntoFolder(settings.unNamedFilesRecoverFolder, SaveKind::Copy, request);
      break;
    // The mode is cast from the ini file's number, so an unlisted value can arrive; kind then
    // stays None.
    default: break;
  }
}

// A folder with a device in its path is never made; a missing one is made
// with its parents before its target is asked about.
SaveObstacle funcTargetObstacleOf(const SaveRequest &request, HWND editingWindow) {
  if (request.target[0] == L'\0') return SaveObstacle::None;  // the editor asks for a name
  if (request.folder[0] != L'\0') {
    if (funcNamesDevice(request.folder)) return SaveObstacle::Device;
    if (!funcEnsureFolder(request.folder)) return SaveObstacle::NoFolder;
  }
  return funcTargetObstacle(request.target, editingWindow);
}

// The text needs room on the target's volume: the editor reports its length
// in bytes as UTF-8, and no encoding that the editor writes takes more than
// twice that; the margin holds a byte-order mark and the last cluster of a
// file system with large clusters. A file that is rewritten gives its own
// room back.
SaveObstacle funcSpaceObstacle(const wchar_t *target, HWND editingWindow) {
  constexpr std::uint64_t marginBytes = 64 * 1024;
  wchar_t folder[pathCapacity];
  funcCopyText(folder, pathCapacity, target);
  funcRemoveFileSpec(folder);
  std::uint64_t freeBytes = 0;
  if (!g_systemPort->freeBytes(folder, &freeBytes)) return SaveObstacle::None;
  const std::uint64_t length =
      static_cast<std::uintptr_t>(g_editorPort->sendMessage(editingWindow, SCI_GETTEXTLENGTH, 0, 0));
  const std::uint64_t ownBytes = g_systemPort->fileBytes(target);
  if (freeBytes >= UINT64_MAX - ownBytes) return SaveObstacle::None;
  return 2 * length + marginBytes <= freeBytes + ownBytes ? SaveObstacle::None : SaveObstacle::DiskFull;
}

}  // namespace

LRESULT funcSendEditor(UINT message, WPARAM wParam, LPARAM lParam) {
  return g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, message, wParam, lParam);
}

void funcAskFullPath(wchar_t (&path)[pathCapacity]) {
  // The message's result is not looked at, so the buffer is made a valid string on both sides of
  // the call: empty if nothing is written, terminated if it is filled.
  path[0] = L'\0';
  funcSendEditor(NPPM_GETFULLCURRENTPATH, pathCapacity, reinterpret_cast<LPARAM>(path));
  path[pathCapacity - 1] = L'\0';
}

int funcFocusedView() {
  // Focus anywhere but in the second editing window, even outside both, counts as the main view.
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
  // A named mode that saves nothing does not settle the answer, since new documents can still be
  // saved.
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
    request.obstacle = funcTargetObstacleOf(request, editingWindow);
}

bool funcIsReadOnlyInEditor(HWND editingWindow) {
  return g_editorPort->sendMessage(editingWindow, SCI_GETREADONLY, 0, 0) != 0;
}

SaveObstacle funcTargetObstacle(const wchar_t *target, HWND editingWindow) {
  if (funcNamesDevice(target)) return SaveObstacle::Device;
  const SaveObstacle obstacle = g_systemPort->checkWritable(target);
  return obstacle != SaveObstacle::None ? obstacle : funcSpaceObstacle(target, editingWindow);
}

void funcSendSaveRequest(const SaveRequest &request) {
  switch (request.kind) {
    case SaveKind::Save: funcSendEditor(NPPM_SAVECURRENTFILE, 0, 0); break;
    case SaveKind::SaveAs: funcSendEditor(NPPM_SAVECURRENTFILEAS, 0, reinterpret_cast<LPARAM>(request.target)); break;
    // The 1 asks for a copy that leaves the document's own path alone; the 0 above moves the
    // document to the target.
    case SaveKind::Copy: funcSendEditor(NPPM_SAVECURRENTFILEAS, 1, reinterpret_cast<LPARAM>(request.target)); break;
    case SaveKind::None: break;
  }
}
