// SPDX-License-Identifier: MIT
// The host's side of a plug-in session, played as the editor behaves: its
// windows and Plugins menu, the Tidemark.dll that it loads from
// plugins\Tidemark\ with its six exports, its shutdown order, and the calls
// of the DLL that the host observes by replacing entries of its import table.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "hostInterface.h"

namespace quilltest::tidemark {

// Which of the DLL's imports the host replaces when it loads the DLL.
enum HostFake : unsigned {
  fakeTimers = 1,      // SetTimer, KillTimer: recorded, no timer runs
  fakeMessageBox = 2,  // MessageBoxW: recorded and answered with messageBoxAnswer
  fakeFocus = 4,       // GetFocus: the editing window that NPPM_ACTIVATEDOC focused
  fakeDiskSpace = 8,   // GetDiskFreeSpaceExW: freeDiskBytes for every folder, when set
  fakeInput = 16,      // GetLastInputInfo: the user's last input idleMilliseconds ago
  fakeEverything = 31,
};

// Where the editor keeps the plug-ins' configuration.
enum EditorSetUp {
  // Installed: <work>\profile\Notepad++\plugins\Config, which the editor makes.
  installedEditor,
  // Portable (doLocalConf.xml beside the program): <program>\plugins\Config,
  // named but never made by the editor.
  portableEditor,
};

struct MessageBoxCall {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};

// A text that the plug-in put into the status bar's first part, measured
// in the bar's font as the editor shows it.
struct StatusNote {
  std::wstring text;
  int textWidth;
  int partWidth;
};

struct PluginSession {
  HMODULE plugin;
  BOOL(PLUGIN_CDECL *isUnicode)();
  LRESULT(PLUGIN_CDECL *messageProc)(UINT, WPARAM, LPARAM);
  void(PLUGIN_CDECL *setInfo)(NppData);
  const wchar_t *(PLUGIN_CDECL *getName)();
  FuncItem *(PLUGIN_CDECL *getFuncsArray)(int *);
  void(PLUGIN_CDECL *beNotified)(SCNotification *);
  FuncItem *menuItems;  // from getFuncsArray
  int menuItemCount;

  HWND mainWindow;
  HWND mainEditingWindow;
  HWND secondEditingWindow;
  WNDPROC hostWindowProc;       // the main window's own procedure
  WNDPROC pluginWindowProc;     // the DLL's, behind the host's activation gate
  bool activationPlayed;        // the WM_ACTIVATEAPP on its way is the scenario's
  HMENU pluginsMenu;            // the menu bar's "Plugins" menu
  std::vector<int> commandIds;  // per menu position: the id given, 0 for a separator

  // The DLL's window-procedure replacements: "<window> <procedure>", where
  // window is "main" or "gone" (destroyed) and procedure "host" or "plugin".
  std::vector<std::wstring> windowProcCalls;
  // The editor's shutdown steps and what the DLL did between them.
  std::vector<std::wstring> shutdownLog;

  UINT_PTR nextTimerId;  // what SetTimer answers; 0 makes it fail
  std::vector<UINT> timerPeriods;
  TIMERPROC timerCallback;
  std::vector<UINT_PTR> killedTimers;
  std::vector<MessageBoxCall> messageBoxes;
  int messageBoxAnswer;

  // The volume's free bytes that the DLL is told and that the editor's
  // writes may fill; UINT64_MAX: the system's own answer.
  ULONGLONG freeDiskBytes;
  DWORD idleMilliseconds;  // since the user's last key press or click
  HWND statusBar;          // the editor's status bar, a child of the main window
  std::vector<StatusNote> statusNotes;
  // What the user sees of a pass: "frame <path>" for each document that the
  // title and status bar show, "<window> drawing off|on" for WM_SETREDRAW to
  // the main window or a view (view 0, view 1).
  std::vector<std::wstring> screenLog;
  bool mainDrawingStopped;
};

// The editor's main window at its first-start size: the status bar's first
// part is the client width less the other parts' 775 pixels.
constexpr int firstStartClientWidth = 1016;

extern PluginSession g_sessionStructRec;

// Creates the main window and the two editing windows and empties the
// editor model; the model's documents are written to disk when saved.
void funcCreateHostWindows();
// Loads plugins\Tidemark\Tidemark.dll below the host's folder (the only place
// the editor loads it from) and resolves its exports. Every load spies on the
// DLL's window-procedure replacements.
bool funcLoadPlugin(unsigned fakes);
// The editor's start-up calls in its order: isUnicode, getName, setInfo,
// getFuncsArray; then the plug-in's submenu goes to the top of "Plugins".
void funcConnectPlugin();
void funcNotify(UINT code);
void funcSendReady();
// Chooses the menu command at position (1 to 5): WM_COMMAND with the id that
// the editor gave it; a separator has none.
void funcRunMenuCommand(int position);
// The scenario's own messages; a WM_ACTIVATEAPP reaches the DLL only this way.
LRESULT funcSendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
// Another application is activated: WM_ACTIVATEAPP with FALSE.
void funcDeactivate();
// The main window's procedure: the host's own, or the one that the DLL
// installed (seen through the host's activation gate).
WNDPROC funcMainWindowProc();
// Gives the main window that client width; the status bar lays out its parts
// as the editor does.
void funcSetEditorWidth(int clientWidth);
// The user types text into the view that has the focus: its keys wait in
// the message queue until the host's message loop runs (funcPumpMessages).
void funcTypeKeys(const std::wstring &text);
void funcPumpMessages();
// The editor's exit: notification 1019, the documents closed without asking,
// notification 1009, the main window destroyed, the message loop ended, and
// only then the DLL unloaded.
void funcUnloadPlugin();
// Replaces the DLL's import of dllName!functionName; false when it has none.
bool funcReplaceImport(HMODULE module, const char *dllName, const char *functionName, void *replacement);

// A whole start-up: the windows, the configuration folder of the set-up
// holding Tidemark.ini with iniOptions (lines of the Options section; no file
// when empty), the DLL with the given fakes, connected and READY.
bool funcStartEditor(const std::string &iniOptions, unsigned fakes, EditorSetUp setUp = installedEditor);
std::wstring funcSettingsFile();  // Tidemark.ini in the configuration folder

std::wstring funcWorkFolder();  // the current folder: every scenario has its own
std::wstring funcHostFolder();  // the folder of the host's program
bool funcFileExists(const std::wstring &path);
std::string funcReadFileBytes(const std::wstring &path);
bool funcWriteFileBytes(const std::wstring &path, const std::string &bytes);  // false: not written

}  // namespace quilltest::tidemark
