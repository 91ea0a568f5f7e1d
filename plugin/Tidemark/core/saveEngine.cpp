// SPDX-License-Identifier: MIT
#include "saveEngine.h"

#include <cwchar>

#include "pluginRuntime.h"
#include "ports.h"
#include "saveRequests.h"
#include "skipNotes.h"
#include "wideText.h"

namespace {

// The largest period that the system's timer takes (USER_TIMER_MAXIMUM).
constexpr std::uint64_t largestTimerPeriod = 0x7FFFFFFF;
// A timer pass asks the user for a new document's name only after a pause
// of this long in the user's typing.
constexpr std::uint32_t askAfterIdleMilliseconds = 5000;

// The editor draws nothing while a pass moves through its documents: its
// main window and both views are frozen at the pass's first activation and
// drawn once when it ends (or before the editor asks the user something).
void funcFreezeDrawing() {
  PluginRuntime &runtime = g_runtimeStructRec;
  if (runtime.drawingFrozen) return;
  runtime.drawingFrozen = true;
  g_editorPort->freezeDrawing(runtime.nppData._nppHandle);
  g_editorPort->freezeDrawing(runtime.nppData._scintillaMainHandle);
  g_editorPort->freezeDrawing(runtime.nppData._scintillaSecondHandle);
}

void funcThawDrawing() {
  PluginRuntime &runtime = g_runtimeStructRec;
  if (!runtime.drawingFrozen) return;
  runtime.drawingFrozen = false;
  g_editorPort->thawDrawing(runtime.nppData._scintillaMainHandle);
  g_editorPort->thawDrawing(runtime.nppData._scintillaSecondHandle);
  g_editorPort->thawDrawing(runtime.nppData._nppHandle);
}

// The editor's Save As dialog takes the keys that the user types: it is
// opened only when no keys wait, and by a timer pass only after a pause; a
// question not asked waits for a later pass.
bool funcMayAskNow() {
  if (g_systemPort->keysPending()) return false;
  return g_runtimeStructRec.passTrigger != PassTrigger::Timer ||
         g_systemPort->idleMilliseconds() >= askAfterIdleMilliseconds;
}

// Whether the document that view shows has changes within the size limit;
// asked of the view's editing window, so the document need not be current.
bool funcHasChangesToSave(int view) {
  const std::uint32_t limitKb = g_runtimeStructRec.settings.maxFileSizeKb;
  HWND editingWindow = funcEditingWindow(view);
  if (g_editorPort->sendMessage(editingWindow, SCI_GETMODIFY, 0, 0) == 0) return false;
  if (limitKb == 0) return true;
  LRESULT length = g_editorPort->sendMessage(editingWindow, SCI_GETTEXTLENGTH, 0, 0);
  return static_cast<std::uint64_t>(static_cast<std::uintptr_t>(length)) <= static_cast<std::uint64_t>(limitKb) * 1024u;
}

// Decides for the current document, shown in view and known to have changes,
// and asks the editor to save it, unless the save could not succeed: then
// the user is told once and the document is tried again at the next pass.
void funcSaveChangedDocument(int view) {
  SaveRequest request;
  funcPlanSave(g_runtimeStructRec.settings, funcEditingWindow(view), request);
  if (request.kind == SaveKind::None) return;
  if (request.obstacle != SaveObstacle::None) {
    funcNoteSkip(request.document, request.obstacle, request.target);
    return;
  }
  funcForgetSkip(request.document);
  if (request.kind == SaveKind::Save && request.target[0] == L'\0') {  // the editor asks for a name
    if (!funcMayAskNow()) return;
    funcThawDrawing();
  }
  funcSendSaveRequest(request);
}

void funcSaveShownDocument(int view) {
  if (funcHasChangesToSave(view)) funcSaveChangedDocument(view);
}

struct ViewVisit {
  int view;
  LRESULT count;
  LRESULT current;  // noted at the start of the pass
  bool activated;   // the pass activated one of its documents: the focus went there
  bool moved;       // the pass made another of its documents current
};

ViewVisit funcStartVisit(int view) {
  LPARAM countSelector = view == secondView ? secondViewFiles : mainViewFiles;
  return {view, funcSendEditor(NPPM_GETNBOPENFILES, 0, countSelector), funcSendEditor(NPPM_GETCURRENTDOCINDEX, 0, view),
          false, false};
}

void funcActivate(ViewVisit &visit, LRESULT index) {
  funcFreezeDrawing();
  funcSendEditor(NPPM_ACTIVATEDOC, static_cast<WPARAM>(visit.view), index);
  visit.activated = true;
  if (index != visit.current) visit.moved = true;
}

// Every document of one view. The document it shows is asked without being
// made current, and made current only to be saved; the focused view's is
// current already. A view without documents or current index is left alone.
void funcSaveView(ViewVisit &visit, bool focused) {
  if (visit.count <= 0 || visit.current < 0) return;
  if (focused) {
    funcSaveShownDocument(visit.view);
  } else if (funcHasChangesToSave(visit.view)) {
    funcActivate(visit, visit.current);
    funcSaveChangedDocument(visit.view);
  }
  for (LRESULT index = 0; index < visit.count; ++index) {
    if (index == visit.current) continue;
    funcActivate(visit, index);
    funcSaveShownDocument(visit.view);
  }
}

// Both views, the focused one first; then each view that the pass moved
// gets its document back, the focused view last so that it has the focus.
void funcSaveAllDocuments() {
  const int focusedView = funcFocusedView();
  ViewVisit focused = funcStartVisit(focusedView);
  ViewVisit other = funcStartVisit(focusedView == mainView ? secondView : mainView);
  funcSaveView(focused, true);
  funcSaveView(other, false);
  const bool restoreFocused = focused.moved || other.activated;
  if (other.moved || restoreFocused) funcFreezeDrawing();  // also after a question
  if (other.moved) funcSendEditor(NPPM_ACTIVATEDOC, static_cast<WPARAM>(other.view), other.current);
  if (restoreFocused) funcSendEditor(NPPM_ACTIVATEDOC, static_cast<WPARAM>(focused.view), focused.current);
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
  if (settings.saveOnTimer != 0 && settings.timerMinutes != 0) runSavePass(PassTrigger::Timer);
}

void funcOnMainWindowMessage(UINT message, WPARAM wParam) {
  if (message == activateAppMessage && wParam == 0 && g_runtimeStructRec.settings.saveOnActivateApp != 0) runSavePass();
}

void runSavePass(PassTrigger trigger) {
  PluginRuntime &runtime = g_runtimeStructRec;
  // A host dialog shown during a pass can dispatch another trigger: ignored.
  if (runtime.savePassRunning || !funcModesCanSave(runtime.settings)) return;
  runtime.savePassRunning = true;
  runtime.passTrigger = trigger;
  if (runtime.settings.saveCurrentFileOnly != 0)
    saveCurrentDocument();
  else
    funcSaveAllDocuments();
  funcThawDrawing();
  funcShowSkipNotes();
  runtime.savePassRunning = false;
}

void saveCurrentDocument() { funcSaveShownDocument(funcFocusedView()); }
