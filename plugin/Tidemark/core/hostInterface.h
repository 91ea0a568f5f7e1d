// SPDX-License-Identifier: MIT
// The editor's plug-in interface, as far as this plug-in uses it: the records
// that cross the exports and the numbers of the messages it sends.
#pragma once

#include "hostTypes.h"

struct NppData {
  HWND _nppHandle;              // main window: every NPPM_* message goes here
  HWND _scintillaMainHandle;    // editing window of view 0
  HWND _scintillaSecondHandle;  // editing window of view 1
};

struct ShortcutKey {
  bool _isCtrl;
  bool _isAlt;
  bool _isShift;
  unsigned char _key;
};

typedef void(PLUGIN_CDECL *PluginCommand)();

constexpr int menuItemNameLength = 64;

struct FuncItem {
  wchar_t _itemName[menuItemNameLength];
  PluginCommand _pFunc;  // null: a separator line
  int _cmdID;            // filled in by the host
  bool _init2Check;
  ShortcutKey *_pShKey;
};

// Header of every notification that beNotified receives.
struct NotifyHeader {
  void *hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

// The plug-in reads only the header of the editing component's notification.
struct SCNotification {
  NotifyHeader nmhdr;
};

constexpr UINT NPPN_READY = 1001;

constexpr UINT NPPM_GETNBOPENFILES = 2031;      // lParam 1 main view, 2 second view
constexpr UINT NPPM_GETCURRENTDOCINDEX = 2047;  // lParam 0 main view, 1 second view
constexpr UINT NPPM_ACTIVATEDOC = 2052;         // wParam view, lParam index
constexpr UINT NPPM_SAVECURRENTFILE = 2062;
constexpr UINT NPPM_GETPLUGINSCONFIGDIR = 2070;  // wParam capacity, lParam buffer
constexpr UINT NPPM_SAVECURRENTFILEAS = 2102;    // wParam 0 save as, 1 copy; lParam path
constexpr UINT NPPM_GETFULLCURRENTPATH = 4025;   // the rest: wParam capacity, lParam buffer
constexpr UINT NPPM_GETCURRENTDIRECTORY = 4026;
constexpr UINT NPPM_GETNAMEPART = 4028;
constexpr UINT NPPM_GETEXTPART = 4029;
constexpr UINT NPPM_GETCURRENTWORD = 4030;
constexpr UINT NPPM_GETNPPDIRECTORY = 4031;

// Shows wide text (lParam) in a part (wParam) of the editor's status bar;
// FALSE for empty text.
constexpr UINT statusBarTextMessage = 2048;  // WM_USER + 1024
// The document-type part, which the editor rewrites when the user switches documents.
constexpr WPARAM documentTypePart = 0;

constexpr UINT SCI_GETREADONLY = 2140;  // the editor's read-only flag of the shown document
constexpr UINT SCI_GETMODIFY = 2159;
constexpr UINT SCI_GETTEXTLENGTH = 2183;

constexpr LPARAM mainViewFiles = 1;
constexpr LPARAM secondViewFiles = 2;
constexpr int mainView = 0;
constexpr int secondView = 1;

// WM_ACTIVATEAPP: wParam FALSE when another application is being activated.
constexpr UINT activateAppMessage = 0x1C;
