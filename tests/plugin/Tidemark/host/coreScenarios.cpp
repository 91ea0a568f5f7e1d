// SPDX-License-Identifier: MIT
// The plug-in's entry points, start-up and shutdown, settings file and save
// triggers, with the real DLL in the host.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

#include "editorModel.h"
#include "pluginSession.h"
#include "scenario.h"

namespace quilltest::tidemark {

namespace {

// Drives the real plug-in DLL through a host that plays the editor: scenarios load and connect it,
// usually send the ready notification, trigger messages, timers or commands, and compare what the
// host recorded. g_sessionStructRec holds the DLL's entry points and its use of timers, message
// boxes and window procedures; g_editorModelStructRec holds the documents and the queries and
// actions that reached the editor. Both are shared, so some scenarios clear a list just before the
// step they measure. Settings are written at unload, so checks on the written file come after
// funcUnloadPlugin.
bool funcPluginOwns(const void *address) {
  HMODULE owner = nullptr;
  // The address may lie anywhere inside a module. Leaving the reference count alone matters,
  // because an extra reference would keep the DLL loaded after the host frees it.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCWSTR>(address), &owner);
  // The null test keeps an address outside any module from matching when no plug-in handle is set
  // either.
  return owner != nullptr && owner == g_sessionStructRec.plugin;
}

}  // namespace

TIDEMARK_SCENARIO(exportsAndMenuTable) {
  funcCreateHostWindows();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  PluginSession &session = g_sessionStructRec;
  HOST_CHECK(session.isUnicode() != FALSE);
  int count = 0;
  FuncItem *items = session.getFuncsArray(&count);
  HOST_CHECK_EQ(count, 5);
  const wchar_t *names[] = {L"Create a copy of current file with timestamp", L"", L"Options...", L"", L"About"};
  const bool separator[] = {false, true, false, true, false};
  // The second bound keeps the loop inside the table if the plug-in reports fewer than five items.
  for (int i = 0; i < 5 && i < count; ++i) {
    HOST_CHECK_EQ(std::wstring(items[i]._itemName), std::wstring(names[i]));
    HOST_CHECK_EQ(items[i]._pFunc == nullptr, separator[i]);
    // Separators pass through the null test; a command's function must lie inside the DLL itself.
    HOST_CHECK(items[i]._pFunc == nullptr || funcPluginOwns(reinterpret_cast<const void *>(items[i]._pFunc)));
    HOST_CHECK(!items[i]._init2Check);
    HOST_CHECK(items[i]._pShKey == nullptr);
  }
  funcUnloadPlugin();
}

// The editor's menu: the plug-in's submenu at the top of "Plugins", under
// its name; entries without a function are separators, and the commands get
// ids from 22000 upwards, which the plug-in's table then holds.
TIDEMARK_SCENARIO(menuIsBuiltAsTheEditorBuildsIt) {
  funcCreateHostWindows();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  funcConnectPlugin();
  PluginSession &session = g_sessionStructRec;
  // One buffer serves both the submenu title and the entries; the longest label has 44 characters,
  // so 64 leaves room for the terminator.
  wchar_t text[64] = L"";
  GetMenuStringW(session.pluginsMenu, 0, text, 64, MF_BYPOSITION);
  HOST_CHECK_EQ(std::wstring(text), std::wstring(L"Tidemark"));
  HMENU submenu = GetSubMenu(session.pluginsMenu, 0);
  std::vector<std::wstring> entries;
  for (int i = 0; i < GetMenuItemCount(submenu); ++i) {
    MENUITEMINFOW info = {};
    // Windows reads cbSize to learn which version of the structure it was given, so it must be set
    // before the call.
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID;
    GetMenuItemInfoW(submenu, static_cast<UINT>(i), TRUE, &info);
    GetMenuStringW(submenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    // A command becomes its id and label, such as "22001 Options...". A separator's id is left out
    // because only commands get meaningful ones.
    entries.push_back((info.fType & MFT_SEPARATOR) != 0 ? L"separator" : std::to_wstring(info.wID) + L" " + text);
  }
  HOST_CHECK_EQ(entries, (Actions{L"22000 Create a copy of current file with timestamp", L"separator",
                                  L"22001 Options...", L"separator", L"22002 About"}));
  // Separators use up no id, so the ids run on without gaps while the table indexes go 0, 2, 4.
  HOST_CHECK_EQ(session.menuItems[0]._cmdID, 22000);
  HOST_CHECK_EQ(session.menuItems[2]._cmdID, 22001);
  HOST_CHECK_EQ(session.menuItems[4]._cmdID, 22002);
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(getNameReadsInternalName) {
  funcCreateHostWindows();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  HOST_CHECK_EQ(std::wstring(g_sessionStructRec.getName()), std::wstring(L"Tidemark"));
  // The name is asked for before and after connecting, so getName must not depend on the window
  // handles that connecting hands over.
  funcConnectPlugin();
  HOST_CHECK_EQ(std::wstring(g_sessionStructRec.getName()), std::wstring(L"Tidemark"));
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(messageProcAnswersTrueAndDoesNothing) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
  // With the trigger on and a modified document present, a messageProc that acted on
  // WM_ACTIVATEAPP would have something to save. The zero wParam sent below means deactivation.
  funcAddDocument(0, funcWorkFolder() + L"\\a.txt", "text", true);
  // Drops whatever start-up asked the editor, so that the check below sees only what messageProc
  // causes.
  g_editorModelStructRec.queries.clear();
  const UINT messages[] = {0, WM_ACTIVATEAPP, WM_COMMAND, NPPN_READY, NPPM_SAVECURRENTFILE, 0xFFFF};
  for (UINT message : messages) HOST_CHECK(g_sessionStructRec.messageProc(message, 0, 0) != 0);
  HOST_CHECK(g_editorModelStructRec.queries.empty());
  HOST_CHECK(g_editorModelStructRec.actions.empty());
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(notificationsOtherThanReadyAreIgnored) {
  funcCreateHostWindows();
  // Naming the folder means that a settings file written by mistake would land where the last
  // check looks for it.
  g_editorModelStructRec.configFolder = funcWorkFolder();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  funcConnectPlugin();
  const UINT codes[] = {0, 1000, 1002, 1009, 2001};
  for (UINT code : codes) funcNotify(code);
  // Start-up would show in three places: a replaced window procedure, a timer, or a question to
  // the editor.
  HOST_CHECK(funcMainWindowProc() == g_sessionStructRec.hostWindowProc);
  HOST_CHECK(g_sessionStructRec.timerPeriods.empty());
  HOST_CHECK(g_editorModelStructRec.queries.empty());
  funcUnloadPlugin();
  // Checked after the unload because that is when settings are written; without the ready
  // notification there must be no file at all.
  HOST_CHECK(!funcFileExists(funcWorkFolder() + L"\\Tidemark.ini"));
}

TIDEMARK_SCENARIO(windowProcReplacedAtReadyAndRestoredAtUnload) {
  funcCreateHostWindows();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  funcConnectPlugin();
  // Connecting alone must leave the window procedure as it was; only the ready notification
  // replaces it.
  HOST_CHECK(funcMainWindowProc() == g_sessionStructRec.hostWindowProc);
  funcSendReady();
  HOST_CHECK(funcMainWindowProc() != g_sessionStructRec.hostWindowProc);
  HOST_CHECK(funcPluginOwns(reinterpret_cast<const void *>(funcMainWindowProc())));
  // The editor unloads the DLL after destroying its main window.
  funcUnloadPlugin();
  // The first entry is the replacement made at ready. The second is the restore, recorded against
  // a window that is already gone because the unload comes after its destruction.
  HOST_CHECK_EQ(g_sessionStructRec.windowProcCalls, (Actions{L"main plugin", L"gone host"}));
}

// The editor's exit order; the plug-in acts only when it is unloaded, after
// the main window is gone, and its settings are still written then.
TIDEMARK_SCENARIO(shutdownFollowsTheEditorsOrder) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\nSaveOnTimer=1\r\n", fakeEverything));
  funcAddDocument(0, funcWorkFolder() + L"\\changed.txt", "edited", true);
  // Start-up entries are dropped so that the log compared below begins with the exit.
  g_sessionStructRec.shutdownLog.clear();
  funcUnloadPlugin();
  HOST_CHECK_EQ(
      g_sessionStructRec.shutdownLog,
      (Actions{L"notify 1019", L"documents closed", L"notify 1009", L"main window destroyed", L"message loop ended",
               L"FreeLibrary", L"plugin sets the procedure of gone host", L"plugin writes its ini file"}));
  // Both triggers are on and a document is modified, yet the exit itself must cause no save.
  HOST_CHECK(g_editorModelStructRec.actions.empty());
  // Exactly one kill is expected, for the one timer made at start-up.
  HOST_CHECK_EQ(g_sessionStructRec.killedTimers, (std::vector<UINT_PTR>{0x51}));
  HOST_CHECK(funcReadFileBytes(funcSettingsFile()).find("SaveOnActivateApp=1\r\n") != std::string::npos);
}

// Deactivation saves every modified document before the editor's own
// procedure sees the message; activation only reaches the editor.
TIDEMARK_SCENARIO(deactivationSavesBeforeTheEditorSeesIt) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
  std::wstring clean = funcWorkFolder() + L"\\clean.txt";
  std::wstring changed = funcWorkFolder() + L"\\changed.txt";
  funcAddDocument(0, clean, "as saved", false);
  funcAddDocument(0, changed, "edited text", true);
  funcDeactivate();
  // The changed document is current at index 1, so it is saved first. The pass then activates
  // index 0, finds it unmodified, and returns to index 1; the editor's own procedure comes last.
  HOST_CHECK_EQ(g_editorModelStructRec.actions,
                (Actions{L"save " + changed, L"activate 0 0", L"activate 0 1", L"host activateapp 0"}));
  HOST_CHECK_EQ(funcReadFileBytes(changed), std::string("edited text"));
  // Model documents reach the disk only when saved, so a missing file proves that the unmodified
  // one was skipped.
  HOST_CHECK(!funcFileExists(clean));

  // Marked as modified again, so that a save made on activation would have something to write and
  // would show in the list.
  funcCurrentDocument(0)->modified = true;
  g_editorModelStructRec.actions.clear();
  funcSendToMainWindow(WM_ACTIVATEAPP, TRUE, 0);
  HOST_CHECK_EQ(g_editorModelStructRec.actions, (Actions{L"host activateapp 1"}));
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(deactivationWithTriggerOffSavesNothing) {
  // Timed saving is on while the deactivation trigger is off, which shows that one flag does not
  // stand in for the other.
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=0\r\nSaveOnTimer=1\r\n", fakeEverything));
  funcAddDocument(0, funcWorkFolder() + L"\\changed.txt", "edited", true);
  funcDeactivate();
  // The message must still reach the editor's procedure even when the plug-in has nothing to do.
  HOST_CHECK_EQ(g_editorModelStructRec.actions, (Actions{L"host activateapp 0"}));
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(timerPassSavesAndTimerIsKilledAtUnload) {
  HOST_CHECK(funcStartEditor("Timer=2\r\nSaveOnTimer=1\r\nSaveCurrentFileOnly=1\r\n", fakeEverything));
  PluginSession &session = g_sessionStructRec;
  // Two minutes times 60,000 gives 120,000 milliseconds.
  HOST_CHECK_EQ(session.timerPeriods, (std::vector<UINT>{120000}));
  HOST_CHECK(session.timerCallback != nullptr);
  std::wstring path = funcWorkFolder() + L"\\timed.txt";
  funcAddDocument(0, path, "timed text", true);
  // The callback is called directly instead of waiting two minutes. The guard avoids a crash when
  // no callback was registered, which the check above already reports.
  if (session.timerCallback != nullptr) session.timerCallback(nullptr, WM_TIMER, session.nextTimerId, 0);
  // With SaveCurrentFileOnly set, the save stands alone, with no activation of tabs around it.
  HOST_CHECK_EQ(g_editorModelStructRec.actions, (Actions{L"save " + path}));
  HOST_CHECK_EQ(funcReadFileBytes(path), std::string("timed text"));
  funcUnloadPlugin();
  HOST_CHECK_EQ(session.killedTimers, (std::vector<UINT_PTR>{0x51}));
}

TIDEMARK_SCENARIO(timerIsMadeWhileTimedSavingIsOff) {
  HOST_CHECK(funcStartEditor("Timer=3\r\nSaveOnTimer=0\r\n", fakeEverything));
  PluginSession &session = g_sessionStructRec;
  // The timer exists, at 3 × 60,000 milliseconds, although SaveOnTimer is 0; the flag therefore
  // has to be looked at when the callback runs.
  HOST_CHECK_EQ(session.timerPeriods, (std::vector<UINT>{180000}));
  funcAddDocument(0, funcWorkFolder() + L"\\timed.txt", "timed text", true);
  if (session.timerCallback != nullptr) session.timerCallback(nullptr, WM_TIMER, session.nextTimerId, 0);
  HOST_CHECK(g_editorModelStructRec.actions.empty());
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(timerPeriodIsClampedAndZeroMeansNone) {
  HOST_CHECK(funcStartEditor("Timer=100000\r\n", fakeEverything));
  // 100,000 minutes are 6,000,000,000 ms, more than 32 bits hold; plain wrapping would give
  // 1,705,032,704. The period is held at 2,147,483,647 ms instead, almost 25 days.
  HOST_CHECK_EQ(g_sessionStructRec.timerPeriods, (std::vector<UINT>{0x7FFFFFFF}));
  funcUnloadPlugin();

  // The second start needs fresh records, since the empty lists expected below would otherwise
  // still hold the first run's timer.
  HOST_CHECK(funcStartEditor("Timer=0\r\nSaveOnTimer=1\r\n", fakeEverything));
  HOST_CHECK(g_sessionStructRec.timerPeriods.empty());
  funcUnloadPlugin();
  // A period of zero makes no timer even with timed saving on, so there is none to kill at unload.
  HOST_CHECK(g_sessionStructRec.killedTimers.empty());
}

TIDEMARK_SCENARIO(timerFailureShowsErrorBox) {
  funcCreateHostWindows();
  g_editorModelStructRec.configFolder = funcWorkFolder();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  // SetTimer reports failure by returning 0, which this makes the host do. It has to be set before
  // the ready notification, when the timer is made.
  g_sessionStructRec.nextTimerId = 0;
  funcConnectPlugin();
  funcSendReady();
  const std::vector<MessageBoxCall> &boxes = g_sessionStructRec.messageBoxes;
  HOST_CHECK_EQ(static_cast<long long>(boxes.size()), 1);
  if (!boxes.empty()) {
    HOST_CHECK(boxes[0].owner == g_sessionStructRec.mainWindow);
    HOST_CHECK_EQ(boxes[0].text, std::wstring(L"ERROR: unable to create a timer for Tidemark!"));
    HOST_CHECK_EQ(boxes[0].caption, std::wstring(L"Tidemark.dll"));
    HOST_CHECK_EQ(static_cast<long long>(boxes[0].type), MB_ICONERROR);
  }
  funcUnloadPlugin();
  // A timer that could not be made must not be killed either.
  HOST_CHECK(g_sessionStructRec.killedTimers.empty());
}

// The file is made as UTF-16LE with its byte-order mark, so that the
// profile functions keep every character.
TIDEMARK_SCENARIO(settingsWrittenAtUnloadIntoTheEditorsFolder) {
  HOST_CHECK(funcStartEditor("", fakeEverything));
  funcUnloadPlugin();
  const std::string bytes = funcReadFileBytes(funcSettingsFile());
  // FF FE is the byte-order mark of little-endian UTF-16.
  HOST_CHECK_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
  std::string text;
  // Bytes 0 and 1 are the mark, so index 3 is the high byte of the first character and index 2 its
  // low byte: 5B 00 yields "[". A nonzero high byte becomes "?", which makes the comparison fail.
  for (std::size_t i = 3; i < bytes.size(); i += 2) text += bytes[i] == 0 ? bytes[i - 1] : '?';
  // With no stored settings these are the defaults, in the order in which the plug-in writes its
  // keys.
  HOST_CHECK_EQ(text, std::string("[Options]\r\n"
                                  "Timer=10\r\n"
                                  "SaveOnActivateApp=0\r\n"
                                  "SaveOnTimer=0\r\n"
                                  "SaveCurrentFileOnly=0\r\n"
                                  "NamedFilesMode=1\r\n"
                                  "UnNamedFilesMode=0\r\n"
                                  "UnNamedFilesSaveFolder=$CDIR$\\autorecover\r\n"
                                  "UnNamedFilesRecoverFolder=$CDIR$\\autorecover\r\n"
                                  "MaxFileSize=0\r\n"));
}

// Unload adds the keys that the file lacks and leaves the rest as it stands.
TIDEMARK_SCENARIO(settingsKeepOtherKeysAndAddTheMissingOnes) {
  HOST_CHECK(
      funcStartEditor("SaveNamedFiles=1\r\nUnNamedFilesMode=-1\r\nSaveOnTimer=5\r\nNamedFilesMode=7\r\n"
                      "OwnKey=kept\r\n",
                      fakeEverything));
  funcUnloadPlugin();
  // Stored values come back as typed, -1, 5 and 7 included, and the six missing keys follow in
  // their usual order. The text stays single-byte because the profile functions keep the encoding
  // of an existing file.
  HOST_CHECK_EQ(funcReadFileBytes(funcSettingsFile()), std::string("[Options]\r\n"
                                                                   "SaveNamedFiles=1\r\n"
                                                                   "UnNamedFilesMode=-1\r\n"
                                                                   "SaveOnTimer=5\r\n"
                                                                   "NamedFilesMode=7\r\n"
                                                                   "OwnKey=kept\r\n"
                                                                   "Timer=10\r\n"
                                                                   "SaveOnActivateApp=0\r\n"
                                                                   "SaveCurrentFileOnly=0\r\n"
                                                                   "UnNamedFilesSaveFolder=$CDIR$\\autorecover\r\n"
                                                                   "UnNamedFilesRecoverFolder=$CDIR$\\autorecover\r\n"
                                                                   "MaxFileSize=0\r\n"));
}

// A host that does not name its configuration folder, with doLocalConf.xml
// beside its program: the file goes to Plugins\Config there, which the
// plug-in makes.
TIDEMARK_SCENARIO(settingsBesideTheProgramWithLocalConfiguration) {
  std::wstring program = funcHostFolder();
  funcWriteFileBytes(program + L"\\doLocalConf.xml", "<NotepadPlus />");
  // Started step by step so that configFolder stays unset, which forces the plug-in to find a
  // folder by itself.
  funcCreateHostWindows();
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  funcConnectPlugin();
  funcSendReady();
  funcUnloadPlugin();
  wchar_t timer[16] = L"";
  // The fallback "(none)" tells a missing file or key apart from the default of 10. Reading
  // through the profile function makes the check independent of the file's encoding.
  GetPrivateProfileStringW(L"Options", L"Timer", L"(none)", timer, 16,
                           (program + L"\\Plugins\\Config\\Tidemark.ini").c_str());
  HOST_CHECK_EQ(std::wstring(timer), std::wstring(L"10"));
}

TIDEMARK_SCENARIO(unloadBeforeReadyLeavesSettingsUntouched) {
  funcCreateHostWindows();
  std::wstring configFolder = funcWorkFolder() + L"\\config";
  CreateDirectoryW(configFolder.c_str(), nullptr);
  g_editorModelStructRec.configFolder = configFolder;
  const std::string stored = "[Options]\r\nTimer=25\r\nSaveOnTimer=1\r\n";
  funcWriteFileBytes(funcSettingsFile(), stored);
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  funcConnectPlugin();
  funcUnloadPlugin();
  // The stored text lacks several keys that unload normally adds, so any write would change these
  // bytes.
  HOST_CHECK_EQ(funcReadFileBytes(funcSettingsFile()), stored);
  HOST_CHECK(g_sessionStructRec.killedTimers.empty());
  HOST_CHECK(g_sessionStructRec.windowProcCalls.empty());
}

TIDEMARK_SCENARIO(saveSilentlyCreatesMissingFolders) {
  // Set before the start so that the variable is there whenever the folder text is expanded; its
  // value contains a space on purpose of the path below.
  SetEnvironmentVariableW(L"TIDEMARK_SUBFOLDER", L"new files");
  HOST_CHECK(
      funcStartEditor("SaveOnActivateApp=1\r\nUnNamedFilesMode=2\r\n"
                      "UnNamedFilesSaveFolder=$WDIR$\\saved\\%TIDEMARK_SUBFOLDER%\r\n",
                      fakeEverything));
  ModelDocument &document = funcAddDocument(0, L"new 1", "draft", true);
  funcDeactivate();
  // $WDIR$ becomes the work folder and the variable becomes "new files"; neither "saved" nor the
  // folder below it exists beforehand.
  std::wstring target = funcWorkFolder() + L"\\saved\\new files\\new 1";
  HOST_CHECK_EQ(funcReadFileBytes(target), std::string("draft"));
  // In mode 2 the document takes on the new path and counts as saved, unlike mode 3, which only
  // writes a copy.
  HOST_CHECK_EQ(document.path, target);
  HOST_CHECK(!document.modified);
  funcUnloadPlugin();
}

// A folder that cannot be made (below a file), or one whose path names a
// device (which the system's existence check takes for a folder): no save
// request reaches the editor, which would refuse it with an error box at
// every pass; the user reads why once.
TIDEMARK_SCENARIO(newDocumentIsSkippedWhenItsFolderCannotBeUsed) {
  const struct {
    const char *mode;
    const wchar_t *folder;  // below the work folder
    const wchar_t *reason;
  } cases[] = {
      {"2", L"\\blocker\\saved", L"no folder"},
      {"3", L"\\blocker\\recover", L"no folder"},
      {"2", L"\\tm\\NUL", L"device name"},
      {"3", L"\\tm\\COM1", L"device name"},
  };
  for (const auto &row : cases) {
    // Narrowing character by character is correct here because the folder texts in the table are
    // plain ASCII.
    const std::string folder(row.folder, row.folder + std::wcslen(row.folder));
    // Both folder keys get the same value, so each row reaches its folder whichever of the two its
    // mode uses.
    HOST_CHECK(funcStartEditor(std::string("SaveOnActivateApp=1\r\nUnNamedFilesMode=") + row.mode +
                                   "\r\nUnNamedFilesSaveFolder=$WDIR$" + folder +
                                   "\r\nUnNamedFilesRecoverFolder=$WDIR$" + folder + "\r\n",
                               fakeEverything));
    // A plain file takes the name the first two rows need as a folder, so creating anything below
    // it fails. It must be there before the first deactivation.
    funcWriteFileBytes(funcWorkFolder() + L"\\blocker", "a file, not a folder");
    ModelDocument &document = funcAddDocument(0, L"new 1", "draft", true);
    funcDeactivate();
    // The second pass meets the same obstacle. The list below has one status line but two host
    // entries, so the reason is given once while both messages still reach the editor.
    funcDeactivate();
    HOST_CHECK_EQ(g_editorModelStructRec.actions,
                  (Actions{L"status Tidemark: not saved, " + std::wstring(row.reason) + L": new 1",
                           L"host activateapp 0", L"host activateapp 0"}));
    HOST_CHECK_EQ(document.path, std::wstring(L"new 1"));
    HOST_CHECK(g_sessionStructRec.messageBoxes.empty());
    funcUnloadPlugin();
  }
}

// The default folder $CDIR$\autorecover is Plugins\config\autorecover beside
// the editor's program; it and its parents are made at the first copy.
TIDEMARK_SCENARIO(autorecoverInTheDefaultFolder) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\nUnNamedFilesMode=3\r\n", fakeEverything));
  ModelDocument &document = funcAddDocument(0, L"new 1", "recover me", true);
  funcDeactivate();
  // The folder is spelled "config" here and "Config" in the local configuration scenario; Windows
  // treats both as the same folder.
  HOST_CHECK_EQ(funcReadFileBytes(funcHostFolder() + L"\\Plugins\\config\\autorecover\\new 1"),
                std::string("recover me"));
  // A recovery copy leaves the document alone: it keeps its temporary name and stays modified.
  HOST_CHECK_EQ(document.path, std::wstring(L"new 1"));
  HOST_CHECK(document.modified);
  funcUnloadPlugin();
}

// Focus in the second view: each view's current document and the focus are
// back where they were after the pass.
TIDEMARK_SCENARIO(allDocumentsPassRestoresViewsAndFocus) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\n", fakeEverything));
  std::wstring folder = funcWorkFolder();
  funcAddDocument(0, folder + L"\\a.txt", "a", true);
  funcAddDocument(0, folder + L"\\b.txt", "b", false);
  funcAddDocument(1, folder + L"\\c.txt", "c", true);
  funcAddDocument(1, folder + L"\\d.txt", "d", false);
  EditorModel &model = g_editorModelStructRec;
  // Set after the documents are added, because adding one makes it current. View 0 now shows b.txt
  // and view 1 shows c.txt, so a pass that merely stopped at the last tab would be noticed.
  model.views[0].currentIndex = 1;
  model.views[1].currentIndex = 0;
  model.activeView = 1;
  model.focus = g_sessionStructRec.secondEditingWindow;
  funcDeactivate();
  HOST_CHECK_EQ(funcReadFileBytes(folder + L"\\a.txt"), std::string("a"));
  HOST_CHECK_EQ(funcReadFileBytes(folder + L"\\c.txt"), std::string("c"));
  // The unmodified documents must leave no file behind, even though the pass covers both views.
  HOST_CHECK(!funcFileExists(folder + L"\\b.txt") && !funcFileExists(folder + L"\\d.txt"));
  HOST_CHECK_EQ(model.views[0].currentIndex, 1);
  HOST_CHECK_EQ(model.views[1].currentIndex, 0);
  HOST_CHECK_EQ(model.activeView, 1);
  HOST_CHECK(model.focus == g_sessionStructRec.secondEditingWindow);
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(autorecoverBesideWritesTildeCopy) {
  HOST_CHECK(funcStartEditor("SaveOnActivateApp=1\r\nNamedFilesMode=2\r\n", fakeEverything));
  std::wstring path = funcWorkFolder() + L"\\todo.txt";
  ModelDocument &document = funcAddDocument(0, path, "first", true);
  funcDeactivate();
  HOST_CHECK_EQ(funcReadFileBytes(path + L"~"), std::string("first"));
  // The document is still modified after the first copy, so the second pass writes again and must
  // replace the copy's content rather than add to it.
  document.text = "second";
  funcDeactivate();
  HOST_CHECK_EQ(funcReadFileBytes(path + L"~"), std::string("second"));
  HOST_CHECK(document.modified);
  // Only the copy with the tilde is written; the document's own path never appears on disk.
  HOST_CHECK(!funcFileExists(path));
  funcUnloadPlugin();
}

TIDEMARK_SCENARIO(copyWithTimestampMenuCommand) {
  HOST_CHECK(funcStartEditor("", fakeEverything));
  std::wstring folder = funcWorkFolder();
  funcAddDocument(0, folder + L"\\notes.txt", "kept as is", false);
  // The 1 selects the first command, the timestamped copy, and is not an index into the plug-in's
  // table, where 1 is a separator.
  funcRunMenuCommand(1);
  WIN32_FIND_DATAW found;
  // The time in the name is not known beforehand, so the copy is found by pattern.
  HANDLE search = FindFirstFileW((folder + L"\\notes_*.txt").c_str(), &found);
  HOST_CHECK(search != INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) {
    std::wstring name = found.cFileName;
    HOST_CHECK_EQ(static_cast<long long>(name.size()), 24);  // notes_ + 14 digits + .txt
    // The digits start at index 6, after "notes_", and 6 + 14 = 20 is the place of the dot.
    HOST_CHECK(name.find_first_not_of(L"0123456789", 6) == 20);
    HOST_CHECK_EQ(funcReadFileBytes(folder + L"\\" + name), std::string("kept as is"));
    FindClose(search);
  }
  // The command copies even an unmodified document and must change neither its state nor its path.
  HOST_CHECK(!funcCurrentDocument(0)->modified);
  HOST_CHECK_EQ(funcCurrentDocument(0)->path, folder + L"\\notes.txt");

  funcAddDocument(0, L"new 1", "unnamed", true);
  // The first copy left its own entries, which have to go before the next check.
  g_editorModelStructRec.actions.clear();
  funcRunMenuCommand(1);
  // A document that was never saved has no folder of its own for a copy, so the command asks
  // nothing of the editor.
  HOST_CHECK(g_editorModelStructRec.actions.empty());
  funcUnloadPlugin();
}

}  // namespace quilltest::tidemark
