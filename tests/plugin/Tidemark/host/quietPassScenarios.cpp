// SPDX-License-Identifier: MIT
// A pass stays out of the user's way, as the editor behaves: a save that
// does not fit on its volume opens the editor's "Save failed" box; the
// status bar's first part is the window's width less 775 pixels; every
// document made current shows in the title and the status bar; the Save As
// dialog takes the keys that the user is typing.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editorModel.h"
#include "pluginSession.h"
#include "scenario.h"

namespace quilltest::tidemark {

namespace {

void funcRunTimer() {
  const PluginSession &session = g_sessionStructRec;
  if (session.timerCallback != nullptr) session.timerCallback(nullptr, WM_TIMER, session.nextTimerId, 0);
}

// The plug-in's requests and notes, without the host's own entries.
Actions funcRequests() {
  Actions seen;
  for (const std::wstring &action : g_editorModelStructRec.actions)
    if (action.rfind(L"host ", 0) != 0) seen.push_back(action);
  g_editorModelStructRec.actions.clear();
  return seen;
}

const Actions frozenOnce = {L"main drawing off",  L"view 0 drawing off", L"view 1 drawing off",
                            L"view 0 drawing on", L"view 1 drawing on",  L"main drawing on"};

}  // namespace

// A full volume (a USB stick, a quota): a text that does not fit is not
// asked for, so the editor shows no "Save failed" box; the user reads "disk
// full" once, and the document is saved once there is room. The command,
// which the user asked for, says so in its own box.
TIDEMARK_SCENARIO(fullVolumeIsSkippedWithoutTheEditorsBox) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
  const std::wstring big = funcWorkFolder() + L"\\big.txt", small = funcWorkFolder() + L"\\small.txt";
  funcAddDocument(0, big, std::string(100000, 'b'), true);
  funcAddDocument(0, small, "small", true);
  g_sessionStructRec.freeDiskBytes = 80000;
  funcDeactivate();
  funcDeactivate();
  HOST_CHECK_EQ(funcRequests(),
                (Actions{L"save " + small, L"activate 0 0", L"activate 0 1",
                         L"status Tidemark: not saved, disk full: big.txt", L"activate 0 0", L"activate 0 1"}));
  HOST_CHECK(!funcFileExists(big));
  HOST_CHECK_EQ(funcReadFileBytes(small), std::string("small"));

  g_editorModelStructRec.views[0].currentIndex = 0;
  funcRunMenuCommand(1);
  g_editorModelStructRec.views[0].currentIndex = 1;
  HOST_CHECK_EQ(static_cast<long long>(g_sessionStructRec.messageBoxes.size()), 1);
  if (!g_sessionStructRec.messageBoxes.empty())
    HOST_CHECK(g_sessionStructRec.messageBoxes[0].text.find(L"was not made: the disk of ") != std::wstring::npos);

  g_sessionStructRec.freeDiskBytes = UINT64_MAX;
  funcRequests();
  funcDeactivate();
  HOST_CHECK_EQ(funcRequests(), (Actions{L"activate 0 0", L"save " + big, L"activate 0 1"}));
  HOST_CHECK_EQ(funcReadFileBytes(big).size(), 100000u);
  funcUnloadPlugin();
}

// The note goes into the status bar's first part: 241 pixels at the
// editor's first-start size, 505 full-screen at 1280. It leads with the
// reason and the file's name, and several documents give their count and as
// many names as the part has room for.
TIDEMARK_SCENARIO(noteFitsTheStatusBarPart) {
  const struct {
    int clientWidth;
    int partWidth;
    const wchar_t *several;  // the note of four documents
  } cases[] = {
      {firstStartClientWidth, 241, L"Tidemark: 4 not saved (read-only, \u2026): ro.txt, \u2026"},
      {1280, 505, L"Tidemark: 4 not saved (read-only, access denied): ro.txt, imm.txt, old.txt, arc.txt"},
  };
  for (const auto &row : cases) {
    HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
    funcSetEditorWidth(row.clientWidth);
    std::wstring folder = funcWorkFolder() + L"\\Reports 2027";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\Quarterly";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::vector<std::wstring> readOnly;
    for (const wchar_t *name : {L"summary.txt", L"old.txt", L"arc.txt", L"ro.txt"}) {
      readOnly.push_back(folder + L"\\" + name);
      funcWriteFileBytes(readOnly.back(), "stored");
      SetFileAttributesW(readOnly.back().c_str(), FILE_ATTRIBUTE_READONLY);
    }
    CreateDirectoryW((folder + L"\\imm.txt").c_str(), nullptr);  // no file can be written in its place
    funcAddDocument(0, readOnly[0], "edited", true);
    funcDeactivate();

    for (ModelView &view : g_editorModelStructRec.views) view.documents.clear();
    for (const wchar_t *name : {L"imm.txt", L"old.txt", L"arc.txt", L"ro.txt"})
      funcAddDocument(0, folder + L"\\" + name, "edited", true);
    funcDeactivate();
    const std::vector<StatusNote> &notes = g_sessionStructRec.statusNotes;
    HOST_CHECK_EQ(static_cast<long long>(notes.size()), 2);
    if (notes.size() == 2) {
      HOST_CHECK_EQ(notes[0].text, std::wstring(L"Tidemark: not saved, read-only: summary.txt"));
      HOST_CHECK_EQ(notes[1].text, std::wstring(row.several));
    }
    for (const StatusNote &note : notes) {
      HOST_CHECK_EQ(note.partWidth, row.partWidth);
      HOST_CHECK(note.textWidth <= note.partWidth);
    }
    for (const std::wstring &path : readOnly) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    funcUnloadPlugin();
  }
}

// 50 documents in two views, modified and not: the pass makes 50 of them
// current in turn, but the title and the status bar show none of them; the
// editor's drawing is off for the pass and on again once at its end. Each
// view has its document back, and keys typed meanwhile reach it.
TIDEMARK_SCENARIO(passOverFiftyDocumentsIsNotDrawn) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
  for (bool modified : {true, false}) {
    for (ModelView &view : g_editorModelStructRec.views) view.documents.clear();
    for (int i = 0; i < 50; ++i)
      funcAddDocument(i % 2, funcWorkFolder() + L"\\document " + std::to_wstring(i) + L".txt", "text", modified);
    EditorModel &model = g_editorModelStructRec;
    model.views[0].currentIndex = 7;
    model.views[1].currentIndex = 3;
    model.activeView = 1;
    model.focus = g_sessionStructRec.secondEditingWindow;
    g_sessionStructRec.screenLog.clear();
    funcTypeKeys(L"typed");
    funcDeactivate();
    funcPumpMessages();
    HOST_CHECK_EQ(g_sessionStructRec.screenLog, frozenOnce);
    HOST_CHECK_EQ(model.views[0].currentIndex, 7);
    HOST_CHECK_EQ(model.views[1].currentIndex, 3);
    HOST_CHECK(model.focus == g_sessionStructRec.secondEditingWindow);
    std::vector<std::string> texts;
    for (const ModelView &view : model.views)
      for (const ModelDocument &document : view.documents) texts.push_back(document.text);
    HOST_CHECK_EQ(std::count(texts.begin(), texts.end(), std::string("texttyped")), 1);
    HOST_CHECK_EQ(model.views[1].documents[3].text, std::string("texttyped"));
  }
  funcUnloadPlugin();
}

// "Ask for filename" with all open files: a timer pass while the user types
// in another document opens no Save As dialog, which would take the keys
// into its name box. After a pause of a few seconds the next timer pass
// asks; a focus loss asks, but never while keys wait.
TIDEMARK_SCENARIO(timerPassWhileTheUserTypesAsksNothing) {
  HOST_CHECK(
      funcStartEditor("Timer=1\r\nSaveOnTimer=1\r\nSaveOnActivateApp=1\r\nUnNamedFilesMode=1\r\n", fakeEverything));
  const std::wstring typing = funcWorkFolder() + L"\\p4w.txt";
  funcAddDocument(0, L"new 1", "draft", true);
  ModelDocument &typed = funcAddDocument(0, typing, "text", true);
  PluginSession &session = g_sessionStructRec;
  session.idleMilliseconds = 200;
  funcTypeKeys(L" p4w96");
  funcRunTimer();
  funcPumpMessages();
  HOST_CHECK_EQ(funcRequests(), (Actions{L"save " + typing, L"activate 0 0", L"activate 0 1"}));
  HOST_CHECK_EQ(typed.text, std::string("text p4w96"));

  session.idleMilliseconds = 3000;
  funcRunTimer();
  HOST_CHECK_EQ(funcRequests(), (Actions{L"save " + typing, L"activate 0 0", L"activate 0 1"}));

  session.idleMilliseconds = 6000;
  funcRunTimer();
  HOST_CHECK_EQ(funcRequests(), (Actions{L"activate 0 0", L"ask new 1", L"activate 0 1"}));

  session.idleMilliseconds = 0;
  funcTypeKeys(L"x");
  funcDeactivate();
  funcPumpMessages();
  HOST_CHECK_EQ(funcRequests(), (Actions{L"activate 0 0", L"activate 0 1"}));
  funcDeactivate();
  HOST_CHECK_EQ(funcRequests(), (Actions{L"save " + typing, L"activate 0 0", L"ask new 1", L"activate 0 1"}));
  HOST_CHECK_EQ(typed.text, std::string("text p4w96x"));
  funcUnloadPlugin();
}

}  // namespace quilltest::tidemark
