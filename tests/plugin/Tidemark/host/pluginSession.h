// The host's side of a plug-in session: its windows, the loaded Tidemark.dll
// with its six exports, and the calls of the DLL that the host observes by
// replacing entries of the DLL's import table.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "hostInterface.h"

// Which of the DLL's imports the host replaces when it loads the DLL.
enum HostFake : unsigned {
  fakeTimers = 1,      // SetTimer, KillTimer: recorded, no timer runs
  fakeMessageBox = 2,  // MessageBoxW: recorded and answered with messageBoxAnswer
  fakeFocus = 4,       // GetFocus: the editing window that NPPM_ACTIVATEDOC focused
  fakeEverything = 7,
};

struct MessageBoxCall {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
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
  WNDPROC hostWindowProc;  // the main window's own procedure

  UINT_PTR nextTimerId;  // what SetTimer answers; 0 makes it fail
  std::vector<UINT> timerPeriods;
  TIMERPROC timerCallback;
  std::vector<UINT_PTR> killedTimers;
  std::vector<MessageBoxCall> messageBoxes;
  int messageBoxAnswer;
};

extern PluginSession g_sessionStructRec;

// Creates the main window and the two editing windows and empties the
// editor model; the model's documents are written to disk when saved.
void funcCreateHostWindows();
// Loads Tidemark.dll from the host's folder and resolves its exports.
bool funcLoadPlugin(unsigned fakes);
// The editor's start-up calls: setInfo, getName, getFuncsArray.
void funcConnectPlugin();
void funcNotify(UINT code);
void funcSendReady();
// Runs the menu command at position (1 to 5), as the editor's menu does.
void funcRunMenuCommand(int position);
LRESULT funcSendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
void funcUnloadPlugin();
// Replaces the DLL's import of dllName!functionName; false when it has none.
bool funcReplaceImport(HMODULE module, const char *dllName, const char *functionName, void *replacement);

// A whole start-up: the windows, the editor's configuration folder
// <work>\config holding Tidemark.ini with iniOptions (lines of the Options
// section; no file when empty), the DLL with the given fakes, connected and READY.
bool funcStartEditor(const std::string &iniOptions, unsigned fakes);
std::wstring funcSettingsFile();  // <work>\config\Tidemark.ini

std::wstring funcWorkFolder();  // the current folder: every scenario has its own
std::wstring funcHostFolder();  // the folder of the host's program
bool funcFileExists(const std::wstring &path);
std::string funcReadFileBytes(const std::wstring &path);
void funcWriteFileBytes(const std::wstring &path, const std::string &bytes);
