// SPDX-License-Identifier: MIT
// The options dialog: the settings shown in template 200's controls, read
// back at OK, which also offers to create a missing folder and restarts the
// save timer. Cancel changes nothing.
#include <windows.h>

#include <cstdint>

#include "chooseFolder.h"
#include "dialogValues.h"
#include "menuCommands.h"
#include "optionsDialogIds.h"
#include "pathVariables.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

// The radio buttons of each mode group, in the order of their values.
const int g_arrNamedModeButtons[] = {IDC_NAMED_IGNORE, IDC_NAMED_OVERWRITE, IDC_NAMED_AUTORECOVER};
const int g_arrUnnamedModeButtons[] = {IDC_UNNAMED_IGNORE, IDC_UNNAMED_ASK_FOR_NAME, IDC_UNNAMED_SAVE_SILENTLY,
                                       IDC_UNNAMED_AUTORECOVER};

bool funcIsChecked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void funcSetCheck(HWND dialog, int id, bool checked) {
  SendDlgItemMessageW(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void funcEnable(HWND dialog, int id, bool enabled) { EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE); }

void funcSetNumber(HWND dialog, int id, std::uint32_t value) {
  wchar_t digits[12];
  funcFormatUnsigned(value, digits);
  SetDlgItemTextW(dialog, id, digits);
}

std::uint32_t funcGetNumber(HWND dialog, int id) {
  wchar_t text[pathCapacity];
  GetDlgItemTextW(dialog, id, text, pathCapacity);
  return dialogNumberValue(text);
}

// Checks the button of value mode; a value outside the group checks none.
template <std::size_t count> void funcShowMode(HWND dialog, const int (&buttons)[count], std::uint32_t mode) {
  for (std::size_t i = 0; i < count; ++i) funcSetCheck(dialog, buttons[i], i == mode);
}

// The value of the first checked button, or mode unchanged when none is.
template <std::size_t count> std::uint32_t funcReadMode(HWND dialog, const int (&buttons)[count], std::uint32_t mode) {
  for (std::size_t i = 0; i < count; ++i)
    if (funcIsChecked(dialog, buttons[i])) return static_cast<std::uint32_t>(i);
  return mode;
}

void funcShowEnabling(HWND dialog, const DialogEnabling &enabling) {
  funcEnable(dialog, IDC_TIMER_MINUTES, enabling.timerMinutes);
  funcEnable(dialog, IDC_SAVE_FOLDER, enabling.saveFolder);
  funcEnable(dialog, IDC_SAVE_FOLDER_BROWSE, enabling.saveFolder);
  funcEnable(dialog, IDC_RECOVER_FOLDER, enabling.recoverFolder);
  funcEnable(dialog, IDC_RECOVER_FOLDER_BROWSE, enabling.recoverFolder);
}

// After a click: the minutes check box and the new-files mode as the
// controls show them (no button checked: none of the folder modes).
void funcShowEnablingOfControls(HWND dialog) {
  const std::uint32_t noMode = sizeof g_arrUnnamedModeButtons / sizeof g_arrUnnamedModeButtons[0];
  funcShowEnabling(dialog, funcDialogEnabling(funcIsChecked(dialog, IDC_SAVE_ON_TIMER) ? 1 : 0,
                                              funcReadMode(dialog, g_arrUnnamedModeButtons, noMode)));
}

void funcShowSettings(HWND dialog, const PluginSettings &settings) {
  funcSetCheck(dialog, IDC_SAVE_ON_ACTIVATE_APP, settings.saveOnActivateApp != 0);
  funcSetCheck(dialog, IDC_SAVE_ON_TIMER, settings.saveOnTimer != 0);
  funcSetNumber(dialog, IDC_TIMER_MINUTES, settings.timerMinutes);
  funcSetCheck(dialog, IDC_CURRENT_FILE_ONLY, settings.saveCurrentFileOnly != 0);
  funcSetCheck(dialog, IDC_ALL_OPEN_FILES, settings.saveCurrentFileOnly == 0);
  funcShowMode(dialog, g_arrNamedModeButtons, static_cast<std::uint32_t>(settings.namedFilesMode));
  const auto unnamedMode = settings.unNamedFilesMode;
  funcShowMode(dialog, g_arrUnnamedModeButtons, static_cast<std::uint32_t>(unnamedMode));
  SetDlgItemTextW(dialog, IDC_SAVE_FOLDER, settings.unNamedFilesSaveFolder);
  SetDlgItemTextW(dialog, IDC_RECOVER_FOLDER, settings.unNamedFilesRecoverFolder);
  funcShowEnabling(dialog, funcDialogEnabling(settings.saveOnTimer, static_cast<std::uint32_t>(unnamedMode)));
  funcSetNumber(dialog, IDC_MAX_FILE_SIZE, settings.maxFileSizeKb);
}

// Opens the folder browser on the box's expanded folder; a chosen folder
// replaces the box's text as a plain path.
void funcBrowseForBox(HWND dialog, int boxId) {
  wchar_t folderText[pathCapacity];
  GetDlgItemTextW(dialog, boxId, folderText, pathCapacity);
  // Kept apart: a save pass inside the browser's message loop reuses the
  // expansion's buffer.
  wchar_t startFolder[pathCapacity] = L"";
  const wchar_t *expanded = expandPathVariables(folderText);
  if (expanded != nullptr) funcCopyText(startFolder, pathCapacity, expanded);
  const wchar_t *chosen = chooseFolder(dialog, startFolder);
  if (chosen[0] != L'\0') SetDlgItemTextW(dialog, boxId, chosen);
}

// OK: every control into a copy of the settings; the core decides which
// missing folder to offer (Yes creates it with its missing parents; the
// setting keeps the text either way) and stores the copy.
void funcApplySettings(HWND dialog) {
  PluginSettings settings = g_runtimeStructRec.settings;
  settings.saveOnActivateApp = funcIsChecked(dialog, IDC_SAVE_ON_ACTIVATE_APP) ? 1 : 0;
  settings.saveOnTimer = funcIsChecked(dialog, IDC_SAVE_ON_TIMER) ? 1 : 0;
  settings.timerMinutes = funcGetNumber(dialog, IDC_TIMER_MINUTES);
  settings.saveCurrentFileOnly = funcIsChecked(dialog, IDC_CURRENT_FILE_ONLY) ? 1 : 0;
  settings.namedFilesMode = static_cast<NamedFilesMode>(
      funcReadMode(dialog, g_arrNamedModeButtons, static_cast<std::uint32_t>(settings.namedFilesMode)));
  settings.unNamedFilesMode = static_cast<UnNamedFilesMode>(
      funcReadMode(dialog, g_arrUnnamedModeButtons, static_cast<std::uint32_t>(settings.unNamedFilesMode)));
  GetDlgItemTextW(dialog, IDC_SAVE_FOLDER, settings.unNamedFilesSaveFolder, pathCapacity);
  GetDlgItemTextW(dialog, IDC_RECOVER_FOLDER, settings.unNamedFilesRecoverFolder, pathCapacity);
  settings.maxFileSizeKb = funcGetNumber(dialog, IDC_MAX_FILE_SIZE);
  const FolderOffer offer = funcFolderToOffer(settings);
  if (offer.typed != nullptr &&
      MessageBoxW(dialog, missingFolderQuestion(offer.typed), nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES)
    g_systemPort->createFolder(offer.expanded);
  funcStoreDialogSettings(settings);
}

bool funcOnCommand(HWND dialog, int id) {
  switch (id) {
    case IDC_SAVE_ON_TIMER:
    case IDC_UNNAMED_IGNORE:
    case IDC_UNNAMED_ASK_FOR_NAME:
    case IDC_UNNAMED_SAVE_SILENTLY:
    case IDC_UNNAMED_AUTORECOVER: funcShowEnablingOfControls(dialog); return true;
    case IDC_SAVE_FOLDER_BROWSE: funcBrowseForBox(dialog, IDC_SAVE_FOLDER); return true;
    case IDC_RECOVER_FOLDER_BROWSE: funcBrowseForBox(dialog, IDC_RECOVER_FOLDER); return true;
    case IDOK:
      funcApplySettings(dialog);
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL:  // also Escape and the close box
      EndDialog(dialog, 0);
      return true;
    default: return false;
  }
}

INT_PTR CALLBACK funcOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      funcShowSettings(dialog, g_runtimeStructRec.settings);
      return FALSE;  // no initial focus is set here
    case WM_COMMAND: return funcOnCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    default: return FALSE;
  }
}

}  // namespace

void PLUGIN_CDECL showOptionsDialog() {
  DialogBoxParamW(g_runtimeStructRec.moduleHandle, MAKEINTRESOURCEW(IDD_TIDEMARK_OPTIONS),
                  g_runtimeStructRec.nppData._nppHandle, funcOptionsDialogProc, 0);
}
