// SPDX-License-Identifier: MIT
#include "saveEngine.h"

#include <cwchar>

#include "folders.h"
#include "pathVariables.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

// The largest period that the system's timer takes (USER_TIMER_MAXIMUM).
constexpr std::uint64_t largestTimerPeriod = 0x7FFFFFFF;
constexpr std::size_t dateTimeCapacity = 256;

LRESULT funcSendEditor(UINT message, WPARAM wParam, LPARAM lParam) {
  return g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, message, wParam, lParam);
}

void funcAskFullPath(wchar_t (&path)[pathCapacity]) {
  path[0] = L'\0';
  funcSendEditor(NPPM_GETFULLCURRENTPATH, pathCapacity, reinterpret_cast<LPARAM>(path));
  path[pathCapacity - 1] = L'\0';
}

void funcSaveAs(WPARAM copyOnly, const wchar_t *target) {
  funcSendEditor(NPPM_SAVECURRENTFILEAS, copyOnly, reinterpret_cast<LPARAM>(target));
}

// The view whose editing window has the keyboard focus.
int funcFocusedView() {
  return g_editorPort->focusedWindow() == g_runtimeStructRec.nppData._scintillaSecondHandle ? secondView : mainView;
}

// Saves (or copies) a new document under its title into the folder that
// folderText expands to, creating the folder when it is missing. Skipped when
// the target would not fit in a path, and when the folder is still missing
// after that: the editor would stop the user with an error box on every pass.
void funcSaveIntoFolder(const wchar_t *folderText, WPARAM copyOnly) {
  const wchar_t *folder = expandPathVariables(folderText);
  if (folder == nullptr) return;
  wchar_t target[pathCapacity];
  funcCopyText(target, pathCapacity, folder);
  wchar_t title[pathCapacity];
  funcAskFullPath(title);
  if (!funcAppendPath(target, pathCapacity, title)) return;
  if (!funcEnsureFolder(folder)) return;
  funcSaveAs(copyOnly, target);
}

void funcSaveNamedDocument(NamedFilesMode mode) {
  if (mode == NamedFilesMode::Overwrite) {
    funcSendEditor(NPPM_SAVECURRENTFILE, 0, 0);
  } else if (mode == NamedFilesMode::AutorecoverBeside) {
    wchar_t target[pathCapacity];
    funcAskFullPath(target);
    if (funcAppendText(target, pathCapacity, L"~")) funcSaveAs(1, target);
  }
}

void funcSaveNewDocument(const PluginSettings &settings) {
  switch (settings.unNamedFilesMode) {
    case UnNamedFilesMode::AskForName: funcSendEditor(NPPM_SAVECURRENTFILE, 0, 0); break;
    case UnNamedFilesMode::SaveSilently: funcSaveIntoFolder(settings.unNamedFilesSaveFolder, 0); break;
    case UnNamedFilesMode::AutorecoverInFolder: funcSaveIntoFolder(settings.unNamedFilesRecoverFolder, 1); break;
    default: break;
  }
}

// Visits every document of one view, then makes its noted current document
// current again. A view without documents or current index is left alone.
void funcSaveView(int view, LPARAM countSelector) {
  LRESULT count = funcSendEditor(NPPM_GETNBOPENFILES, 0, countSelector);
  LRESULT current = funcSendEditor(NPPM_GETCURRENTDOCINDEX, 0, view);
  if (count <= 0 || current < 0) return;
  for (LRESULT index = 0; index < count; ++index) {
    funcSendEditor(NPPM_ACTIVATEDOC, static_cast<WPARAM>(view), index);
    saveCurrentDocument();
  }
  funcSendEditor(NPPM_ACTIVATEDOC, static_cast<WPARAM>(view), current);
}

}  // namespace

UINT funcTimerPeriod(std::uint32_t minutes) {
  std::uint64_t period = static_cast<std::uint64_t>(minutes) * 60000u;
  return static_cast<UINT>(period < largestTimerPeriod ? period : largestTimerPeriod);
}

void funcStopSaveTimer() {
  PluginRuntime &runtime = g_runtimeStructRec;
  if (runtime.timerId != 0) g_systemPort->stopTimer(runtime.timerId);
  runtime.timerId = 0;
}

void restartTimer() {
  PluginRuntime &runtime = g_runtimeStructRec;
  funcStopSaveTimer();
  if (runtime.settings.timerMinutes == 0) return;
  runtime.timerId = g_systemPort->startTimer(funcTimerPeriod(runtime.settings.timerMinutes));
  if (runtime.timerId == 0) g_systemPort->showError(L"ERROR: unable to create a timer for Tidemark!", L"Tidemark.dll");
}

void onSaveTimer() {
  const PluginSettings &settings = g_runtimeStructRec.settings;
  if (settings.saveOnTimer != 0 && settings.timerMinutes != 0) runSavePass();
}

void funcOnMainWindowMessage(UINT message, WPARAM wParam) {
  if (message == activateAppMessage && wParam == 0 && g_runtimeStructRec.settings.saveOnActivateApp != 0) runSavePass();
}

void runSavePass() {
  PluginRuntime &runtime = g_runtimeStructRec;
  // A host dialog shown during a pass can dispatch another trigger: ignored.
  if (runtime.savePassRunning) return;
  runtime.savePassRunning = true;
  if (runtime.settings.saveCurrentFileOnly != 0) {
    saveCurrentDocument();
  } else {
    int focusedView = funcFocusedView();
    funcSaveView(mainView, mainViewFiles);
    funcSaveView(secondView, secondViewFiles);
    LRESULT current = funcSendEditor(NPPM_GETCURRENTDOCINDEX, 0, focusedView);
    funcSendEditor(NPPM_ACTIVATEDOC, static_cast<WPARAM>(focusedView), current);
  }
  runtime.savePassRunning = false;
}

void saveCurrentDocument() {
  const PluginRuntime &runtime = g_runtimeStructRec;
  const PluginSettings &settings = runtime.settings;
  HWND editingWindow =
      funcFocusedView() == secondView ? runtime.nppData._scintillaSecondHandle : runtime.nppData._scintillaMainHandle;
  if (g_editorPort->sendMessage(editingWindow, SCI_GETMODIFY, 0, 0) == 0) return;
  if (settings.maxFileSizeKb != 0) {
    LRESULT length = g_editorPort->sendMessage(editingWindow, SCI_GETTEXTLENGTH, 0, 0);
    std::uint64_t bytes = static_cast<std::uintptr_t>(length);
    if (bytes > static_cast<std::uint64_t>(settings.maxFileSizeKb) * 1024u) return;
  }
  wchar_t path[pathCapacity];
  funcAskFullPath(path);
  if (funcIsNamedPath(path))
    funcSaveNamedDocument(settings.namedFilesMode);
  else
    funcSaveNewDocument(settings);
}

void PLUGIN_CDECL copyWithTimestamp() {
  wchar_t target[pathCapacity];
  funcAskFullPath(target);
  if (!funcIsNamedPath(target)) return;
  wchar_t date[dateTimeCapacity] = L"";
  wchar_t time[dateTimeCapacity] = L"";
  g_systemPort->localDateAndTime(date, time, dateTimeCapacity);
  funcRemoveExtension(target);
  wchar_t fresh[pathCapacity];
  funcAskFullPath(fresh);
  if (funcAppendText(target, pathCapacity, L"_") && funcAppendText(target, pathCapacity, date) &&
      funcAppendText(target, pathCapacity, time) && funcAppendText(target, pathCapacity, funcFindExtension(fresh)))
    funcSaveAs(1, target);
}
