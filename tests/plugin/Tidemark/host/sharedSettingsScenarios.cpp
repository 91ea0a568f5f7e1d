// SPDX-License-Identifier: MIT
// The ini file as more than one editor window and more than the ANSI code
// page meet it: a file the plug-in makes keeps every character, a file the
// user made keeps its encoding, and a window writes only what it changed.
#include <windows.h>

#include <string>
#include <vector>

#include "dialogDriver.h"
#include "editorModel.h"
#include "optionsDialogIds.h"
#include "pluginSession.h"
#include "scenario.h"

namespace quilltest::tidemark {

namespace {

const wchar_t optionsCaption[] = L"Tidemark options";
const std::wstring foreignFolder = L"\\Gr\u00fc\u00dfe-\u65e5\u672c";  // outside any ANSI code page

void funcRunOptionsCommand() { funcRunMenuCommand(3); }

std::wstring funcStoredValue(const wchar_t *key) {
  wchar_t value[MAX_PATH] = L"";
  GetPrivateProfileStringW(L"Options", key, L"(none)", value, MAX_PATH, funcSettingsFile().c_str());
  return value;
}

std::string funcUtf8(const std::wstring &text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(size) - 1);
  return bytes;
}

void funcSetMinutes(HWND dialog, const wchar_t *minutes) {
  SendDlgItemMessageW(dialog, IDC_TIMER_MINUTES, EM_SETSEL, 0, -1);
  SendDlgItemMessageW(dialog, IDC_TIMER_MINUTES, WM_CLEAR, 0, 0);
  funcType(dialog, IDC_TIMER_MINUTES, minutes);
}

}  // namespace

// No ini yet: the recover folder typed in the dialog, with characters
// outside the ANSI code page, is there at the next start, and the copy of a
// new document goes into it.
TIDEMARK_SCENARIO(folderNameOutsideTheAnsiCodePageSurvives) {
  const std::wstring folder = funcWorkFolder() + foreignFolder;
  HOST_CHECK(funcStartEditor("", fakeTimers | fakeFocus));
  funcDrive(funcRunOptionsCommand, {{optionsCaption,
                                     [](HWND dialog) {
                                       funcClick(dialog, IDC_SAVE_ON_ACTIVATE_APP);
                                       funcClick(dialog, IDC_UNNAMED_AUTORECOVER);
                                       SendDlgItemMessageW(dialog, IDC_RECOVER_FOLDER, EM_SETSEL, 0, -1);
                                       SendDlgItemMessageW(dialog, IDC_RECOVER_FOLDER, WM_CLEAR, 0, 0);
                                       funcType(dialog, IDC_RECOVER_FOLDER, L"$WDIR$" + foreignFolder);
                                       funcClick(dialog, IDOK);
                                     }},
                                    {L"Error", [](HWND question) { funcClick(question, IDYES); }}});
  funcUnloadPlugin();
  const std::string stored = funcReadFileBytes(funcSettingsFile());
  HOST_CHECK_EQ(stored.substr(0, 2), std::string("\xFF\xFE"));
  HOST_CHECK_EQ(funcStoredValue(L"UnNamedFilesRecoverFolder"), L"$WDIR$" + foreignFolder);

  HOST_CHECK(funcStartEditor("", fakeEverything));
  funcAddDocument(0, L"new 1", "recovered", true);
  funcDeactivate();
  HOST_CHECK_EQ(funcReadFileBytes(folder + L"\\new 1"), std::string("recovered"));
  funcUnloadPlugin();
}

// An ini that the user made keeps its encoding: UTF-8 with a byte-order
// mark keeps such a folder name; plain ANSI stays ANSI.
TIDEMARK_SCENARIO(iniMadeByTheUserKeepsItsEncoding) {
  const std::string utf8Ini =
      "\xEF\xBB\xBF[Options]\r\nUnNamedFilesRecoverFolder=" + funcUtf8(L"D:" + foreignFolder) + "\r\nTimer=4\r\n";
  funcCreateHostWindows();
  const std::wstring configFolder = funcWorkFolder() + L"\\config";
  CreateDirectoryW(configFolder.c_str(), nullptr);
  g_editorModelStructRec.configFolder = configFolder;
  funcWriteFileBytes(funcSettingsFile(), utf8Ini);
  HOST_CHECK(funcLoadPlugin(fakeEverything));
  funcConnectPlugin();
  funcSendReady();
  funcUnloadPlugin();
  const std::string utf8After = funcReadFileBytes(funcSettingsFile());
  HOST_CHECK_EQ(utf8After.substr(0, utf8Ini.size()), utf8Ini);
  HOST_CHECK_EQ(funcStoredValue(L"UnNamedFilesRecoverFolder"), L"D:" + foreignFolder);

  HOST_CHECK(funcStartEditor("Timer=4\r\n", fakeEverything));
  funcUnloadPlugin();
  const std::string ansi = funcReadFileBytes(funcSettingsFile());
  HOST_CHECK_EQ(ansi.substr(0, 20), std::string("[Options]\r\nTimer=4\r\n"));
}

// The first window sets the timer to 3 minutes and exits; this one, never
// touched there, exits afterwards and keeps that. What this one changed is
// written all the same.
TIDEMARK_SCENARIO(secondWindowKeepsTheFirstWindowsSettings) {
  for (const char *stored : {"", "Timer=10\r\nSaveOnActivateApp=0\r\nMaxFileSize=0\r\n"}) {
    HOST_CHECK(funcStartEditor(stored, fakeTimers));
    HOST_CHECK(funcRunSecondWindow("windowThatSetsTheTimerToThree"));
    funcDrive(funcRunOptionsCommand, {{optionsCaption, [](HWND dialog) {
                                         funcClick(dialog, IDC_SAVE_ON_ACTIVATE_APP);
                                         funcClick(dialog, IDOK);
                                       }}});
    funcUnloadPlugin();
    HOST_CHECK_EQ(funcStoredValue(L"Timer"), std::wstring(L"3"));
    HOST_CHECK_EQ(funcStoredValue(L"SaveOnActivateApp"), std::wstring(L"1"));
    HOST_CHECK_EQ(funcStoredValue(L"MaxFileSize"), std::wstring(L"0"));
  }
}

TIDEMARK_SECOND_WINDOW(windowThatSetsTheTimerToThree) {
  HOST_CHECK(funcStartEditor("", fakeTimers));
  funcDrive(funcRunOptionsCommand, {{optionsCaption, [](HWND dialog) {
                                       funcClick(dialog, IDC_SAVE_ON_TIMER);
                                       funcSetMinutes(dialog, L"3");
                                       funcClick(dialog, IDOK);
                                     }}});
  funcUnloadPlugin();
  HOST_CHECK_EQ(funcStoredValue(L"Timer"), std::wstring(L"3"));
}

}  // namespace quilltest::tidemark
