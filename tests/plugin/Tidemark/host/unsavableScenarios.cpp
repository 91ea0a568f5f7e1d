// SPDX-License-Identifier: MIT
// Documents that cannot be saved, as the editor behaves with them: every
// save that cannot succeed stops the user with a modal error box, so the
// plug-in must not ask for one. The user is told once, in the status bar.
// Also the time-stamped copy on the longest path, and the cost of a pass.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editorModel.h"
#include "pluginSession.h"
#include "scenario.h"

namespace quilltest::tidemark {

namespace {

// The saves of two passes and the status texts; no box may be among them.
Actions funcTwoPasses() {
  g_editorModelStructRec.actions.clear();
  funcDeactivate();
  funcDeactivate();
  Actions seen;
  for (const std::wstring &action : g_editorModelStructRec.actions)
    if (action.rfind(L"host ", 0) != 0) seen.push_back(action);
  return seen;
}

// Holds a file open without sharing, as another program that locks it.
HANDLE funcLock(const std::wstring &path) {
  return CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

long long funcCount(const Actions &actions, const wchar_t *prefix) {
  return std::count_if(actions.begin(), actions.end(),
                       [prefix](const std::wstring &action) { return action.rfind(prefix, 0) == 0; });
}

}  // namespace

// Edit > Read-Only on a modified document: no save is asked for at any pass,
// the user reads why once; once writable again it is saved.
TIDEMARK_SCENARIO(documentReadOnlyInTheEditorIsNotSaved) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
  const std::wstring path = funcWorkFolder() + L"\\locked by the editor.txt";
  funcWriteFileBytes(path, "as stored");
  ModelDocument &document = funcAddDocument(0, path, "edited", true);
  funcSendToMainWindow(WM_COMMAND, readOnlyCommand, 0);
  HOST_CHECK(document.readOnly);
  const std::wstring told = L"Tidemark: not saved, read-only in Notepad++: locked by the editor.txt";
  HOST_CHECK_EQ(funcTwoPasses(), (Actions{L"status " + told}));
  HOST_CHECK_EQ(g_editorModelStructRec.statusText, told);
  HOST_CHECK_EQ(funcReadFileBytes(path), std::string("as stored"));
  funcSendToMainWindow(WM_COMMAND, readOnlyCommand, 0);
  HOST_CHECK_EQ(funcTwoPasses(), (Actions{L"save " + path}));
  HOST_CHECK_EQ(funcReadFileBytes(path), std::string("edited"));
  funcUnloadPlugin();
}

// "~" copies where name~ cannot be written: read-only, locked by another
// program, or a folder of that name (access denied).
TIDEMARK_SCENARIO(tildeCopyThatCannotBeWrittenIsNotAskedFor) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\nNamedFilesMode=2\r\n", fakeEverything));
  const std::wstring folder = funcWorkFolder();
  const std::wstring readOnly = folder + L"\\read-only.txt", locked = folder + L"\\locked.txt",
                     taken = folder + L"\\taken.txt";
  funcWriteFileBytes(readOnly + L"~", "old copy");
  SetFileAttributesW((readOnly + L"~").c_str(), FILE_ATTRIBUTE_READONLY);
  funcWriteFileBytes(locked + L"~", "old copy");
  HANDLE lock = funcLock(locked + L"~");
  CreateDirectoryW((taken + L"~").c_str(), nullptr);
  for (const std::wstring &path : {readOnly, locked, taken}) funcAddDocument(0, path, "edited", true);
  HOST_CHECK_EQ(funcTwoPasses(), (Actions{L"activate 0 0", L"activate 0 1", L"activate 0 2",
                                          L"status Tidemark: 3 not saved (access denied, \u2026): taken.txt, \u2026",
                                          L"activate 0 0", L"activate 0 1", L"activate 0 2"}));
  CloseHandle(lock);
  HOST_CHECK_EQ(funcReadFileBytes(locked + L"~"), std::string("old copy"));
  // No longer locked: the copy is made at the next pass, without a word.
  g_editorModelStructRec.actions.clear();
  funcDeactivate();
  HOST_CHECK_EQ(funcCount(g_editorModelStructRec.actions, L"copy "), 1);
  HOST_CHECK_EQ(funcReadFileBytes(locked + L"~"), std::string("edited"));
  SetFileAttributesW((readOnly + L"~").c_str(), FILE_ATTRIBUTE_NORMAL);
  funcUnloadPlugin();
}

// Overwrite on a file the user may not write: read-only, or held by another
// program.
TIDEMARK_SCENARIO(overwriteOfAFileThatCannotBeWrittenIsNotAskedFor) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\nSaveCurrentFileOnly=1\r\n", fakeEverything));
  const std::wstring readOnly = funcWorkFolder() + L"\\setup.ini", locked = funcWorkFolder() + L"\\in use.log";
  funcWriteFileBytes(readOnly, "stored");
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  funcWriteFileBytes(locked, "stored");
  HANDLE lock = funcLock(locked);
  funcAddDocument(0, locked, "edited", true);
  funcAddDocument(0, readOnly, "edited", true);
  HOST_CHECK_EQ(funcTwoPasses(), (Actions{L"status Tidemark: not saved, read-only: setup.ini"}));
  g_editorModelStructRec.views[0].currentIndex = 0;
  HOST_CHECK_EQ(funcTwoPasses(), (Actions{L"status Tidemark: not saved, in use: in use.log"}));
  CloseHandle(lock);
  HOST_CHECK_EQ(funcReadFileBytes(locked), std::string("stored"));
  HOST_CHECK_EQ(funcReadFileBytes(readOnly), std::string("stored"));
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  funcUnloadPlugin();
}

// The longest path the editor opens: its time-stamped copy's name needs 273
// characters, and the editor cuts a name to 259 (it would write the copy as
// "nnn_2024013109", without the rest of its stamp or extension). No copy is
// asked for; the box says why, naming the document.
TIDEMARK_SCENARIO(timestampedCopyOfTheLongestPath) {
  HOST_CHECK(funcStartEditor("", fakeEverything));
  std::wstring folder = funcWorkFolder() + L"\\";
  folder += std::wstring(200 - folder.size(), L'f');
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring name = std::wstring(longestDocumentPath - folder.size() - 5, L'n') + L".txt";
  funcAddDocument(0, folder + L"\\" + name, "the longest", false);
  funcRunMenuCommand(1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*.*").c_str(), &found);
  std::vector<std::wstring> files;
  for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found))
    if (found.cFileName[0] != L'.') files.push_back(found.cFileName);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  HOST_CHECK_EQ(files, std::vector<std::wstring>{});
  HOST_CHECK_EQ(funcCount(g_editorModelStructRec.actions, L"copy "), 0);
  const std::vector<MessageBoxCall> &boxes = g_sessionStructRec.messageBoxes;
  HOST_CHECK_EQ(static_cast<long long>(boxes.size()), 1);
  if (!boxes.empty())
    HOST_CHECK_EQ(boxes[0].text, L"The time-stamped copy of " + name +
                                     L" was not made: its name would be longer than 259 characters.");
  funcUnloadPlugin();
}

namespace {

void WINAPI funcFixedLocalTime(LPSYSTEMTIME now) { *now = SYSTEMTIME{2024, 1, 3, 31, 9, 30, 5, 0}; }

}  // namespace

// A copy that the system refuses is not asked for; the user, who asked for
// it, is told why in a box.
TIDEMARK_SCENARIO(timestampedCopyThatCannotBeMadeIsExplained) {
  HOST_CHECK(funcStartEditor("", fakeEverything));
  HOST_CHECK(funcReplaceImport(g_sessionStructRec.plugin, "kernel32.dll", "GetLocalTime",
                               reinterpret_cast<void *>(funcFixedLocalTime)));
  const std::wstring path = funcWorkFolder() + L"\\todo.txt";
  const std::wstring copy = funcWorkFolder() + L"\\todo_20240131093005.txt";
  CreateDirectoryW(copy.c_str(), nullptr);
  funcAddDocument(0, path, "text", false);
  funcRunMenuCommand(1);
  const std::vector<MessageBoxCall> &boxes = g_sessionStructRec.messageBoxes;
  HOST_CHECK_EQ(static_cast<long long>(boxes.size()), 1);
  if (!boxes.empty()) {
    HOST_CHECK_EQ(boxes[0].text,
                  L"The time-stamped copy of todo.txt was not made: " + copy + L" cannot be written (access denied).");
    HOST_CHECK_EQ(boxes[0].caption, std::wstring(L"Tidemark"));
    HOST_CHECK(boxes[0].owner == g_sessionStructRec.mainWindow);
  }
  HOST_CHECK(g_editorModelStructRec.actions.empty());
  funcUnloadPlugin();
}

// A pass over 50 modified and over 50 unmodified documents, in one view and
// spread over two: what it asks of the editor, what the user sees of it and
// how long it takes, printed for the record.
TIDEMARK_SCENARIO(passCostOverFiftyDocuments) {
  // The system answers free space and input itself, at their cost.
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeTimers | fakeMessageBox | fakeFocus));
  for (int views : {1, 2}) {
    for (bool modified : {true, false}) {
      for (ModelView &view : g_editorModelStructRec.views) view.documents.clear();
      for (int i = 0; i < 50; ++i)
        funcAddDocument(i % views, funcWorkFolder() + L"\\document " + std::to_wstring(i) + L".txt", "text", modified);
      g_editorModelStructRec.actions.clear();
      g_editorModelStructRec.queries.clear();
      g_sessionStructRec.screenLog.clear();
      LARGE_INTEGER start, end, frequency;
      QueryPerformanceFrequency(&frequency);
      QueryPerformanceCounter(&start);
      funcDeactivate();
      QueryPerformanceCounter(&end);
      const Actions &actions = g_editorModelStructRec.actions;
      const long long activations = funcCount(actions, L"activate "), saves = funcCount(actions, L"save ");
      std::printf(
          "pass over 50 %s documents in %d view%s: %lld activations, %lld saves, %zu requests, %lld frames shown, "
          "%.2f ms\n",
          modified ? "modified" : "unmodified", views, views == 1 ? "" : "s", activations, saves,
          g_editorModelStructRec.queries.size(), funcCount(g_sessionStructRec.screenLog, L"frame "),
          1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
      HOST_CHECK_EQ(saves, modified ? 50 : 0);
      // The shown document is saved where it is; each other one is made
      // current once, and the user's document comes back once.
      if (views == 1) HOST_CHECK_EQ(activations, 50);
      HOST_CHECK_EQ(g_editorModelStructRec.views[0].currentIndex, views == 1 ? 49 : 24);
    }
  }
  funcUnloadPlugin();
}

}  // namespace quilltest::tidemark
