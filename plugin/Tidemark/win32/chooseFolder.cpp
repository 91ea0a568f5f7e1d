// SPDX-License-Identifier: MIT
#include "chooseFolder.h"

#include <objbase.h>
#include <shlobj.h>

namespace {

wchar_t g_chosenFolder[MAX_PATH];
bool g_comInitialised = false;

int CALLBACK funcBrowseCallback(HWND browser, UINT message, LPARAM, LPARAM startFolder) {
  if (message == BFFM_INITIALIZED) {
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, startFolder);
    return 0;
  }
  // A typed name that is no folder: keep the browser open.
  return message == BFFM_VALIDATEFAILEDW ? 1 : 0;
}

}  // namespace

const wchar_t *chooseFolder(HWND owner, const wchar_t *startFolder) {
  // COM stays initialised for the thread's life: the browser needs it.
  if (!g_comInitialised) {
    CoInitialize(nullptr);
    g_comInitialised = true;
  }
  BROWSEINFOW browseInfo = {};
  browseInfo.hwndOwner = owner;
  browseInfo.pidlRoot = nullptr;
  browseInfo.pszDisplayName = nullptr;
  browseInfo.lpszTitle = L"Select folder";
  browseInfo.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_VALIDATE;
  browseInfo.lpfn = funcBrowseCallback;
  browseInfo.lParam = reinterpret_cast<LPARAM>(startFolder);
  g_chosenFolder[0] = L'\0';
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&browseInfo);
  if (item != nullptr) {
    if (!SHGetPathFromIDListW(item, g_chosenFolder)) g_chosenFolder[0] = L'\0';
    CoTaskMemFree(item);
  }
  return g_chosenFolder;
}
