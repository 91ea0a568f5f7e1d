// SPDX-License-Identifier: MIT
// The options dialog, the folder browser and the about box of the real DLL,
// driven through the menu as a user would.
#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aboutText.h"
#include "dialogDriver.h"
#include "optionsDialogIds.h"
#include "pluginSession.h"
#include "scenario.h"

namespace quilltest::tidemark {

namespace {

// The driver compares captions exactly. The browser's caption is the system's own English text, so
// these scenarios need an English user interface.
const wchar_t optionsCaption[] = L"Tidemark options";
const wchar_t browserCaption[] = L"Browse for Folder";
constexpr int optionsCommand = 3, aboutCommand = 5;

// funcDrive takes a plain function pointer without arguments, so each menu command needs a
// function of its own.
void funcRunOptionsCommand() { funcRunMenuCommand(optionsCommand); }
void funcRunAboutCommand() { funcRunMenuCommand(aboutCommand); }

// The leading space lets the word be appended directly to a control's line.
std::wstring funcEnabledText(HWND dialog, int id) { return funcIsEnabled(dialog, id) ? L" enabled" : L" disabled"; }

// Every control's state, one line each, in the template's order.
std::vector<std::wstring> funcDialogState(HWND dialog) {
  // 214 follows 211 so that the four modes for unnamed files stand together; 212 and 213 are the
  // folder box and browse button between them. The result has 17 lines: 11 buttons, 4 boxes and 2
  // browse buttons.
  const int buttons[] = {IDC_SAVE_ON_ACTIVATE_APP,  IDC_SAVE_ON_TIMER,      IDC_CURRENT_FILE_ONLY,
                         IDC_ALL_OPEN_FILES,        IDC_NAMED_IGNORE,       IDC_NAMED_OVERWRITE,
                         IDC_NAMED_AUTORECOVER,     IDC_UNNAMED_IGNORE,     IDC_UNNAMED_ASK_FOR_NAME,
                         IDC_UNNAMED_SAVE_SILENTLY, IDC_UNNAMED_AUTORECOVER};
  const int boxes[] = {IDC_TIMER_MINUTES, IDC_MAX_FILE_SIZE, IDC_SAVE_FOLDER, IDC_RECOVER_FOLDER};
  std::vector<std::wstring> state;
  for (int id : buttons)
    state.push_back(std::to_wstring(id) + (funcIsChecked(dialog, id) ? L" checked" : L" -") +
                    funcEnabledText(dialog, id));
  for (int id : boxes)
    state.push_back(std::to_wstring(id) + L" \"" + funcControlText(dialog, id) + L"\"" + funcEnabledText(dialog, id));
  for (int id : {IDC_SAVE_FOLDER_BROWSE, IDC_RECOVER_FOLDER_BROWSE})
    state.push_back(std::to_wstring(id) + funcEnabledText(dialog, id));
  return state;
}

// The keys of the ini file in the order of writing, as the file holds them.
std::vector<std::wstring> funcStoredSettings() {
  // The order matters to callers: storedSettings is compared line by line with this list, and the
  // recover folder's scenario picks its line by index 7.
  const wchar_t *keys[] = {L"Timer",
                           L"SaveOnActivateApp",
                           L"SaveOnTimer",
                           L"SaveCurrentFileOnly",
                           L"NamedFilesMode",
                           L"UnNamedFilesMode",
                           L"UnNamedFilesSaveFolder",
                           L"UnNamedFilesRecoverFolder",
                           L"MaxFileSize"};
  std::vector<std::wstring> settings;
  for (const wchar_t *key : keys) {
    wchar_t value[MAX_PATH] = L"";
    // A key that is missing reads as "(none)", which keeps it apart from a key stored with an
    // empty value.
    GetPrivateProfileStringW(L"Options", key, L"(none)", value, MAX_PATH, funcSettingsFile().c_str());
    settings.push_back(std::wstring(key) + L"=" + value);
  }
  return settings;
}

// Settings as the file holds them after the plug-in is unloaded.
std::vector<std::wstring> funcSettingsAfterUnload() {
  // Unloading comes first so that the file is read after the plug-in's last chance to write it. A
  // scenario that wants to drive the plug-in again must start the editor anew.
  funcUnloadPlugin();
  return funcStoredSettings();
}

// Checks the given "key=value" lines against the file after unload.
void funcCheckStoredAfterUnload(const std::vector<std::wstring> &expected) {
  const std::vector<std::wstring> stored = funcSettingsAfterUnload();
  for (const std::wstring &line : expected) {
    // The key keeps its equals sign, so it matches a whole name and not just a beginning.
    // "Timer=25" is looked up as "Timer=".
    const std::wstring key = line.substr(0, line.find(L'=') + 1);
    // This text stays if no stored line has the key, so the failed check names the key instead of
    // showing an empty string.
    std::wstring actual = L"(no " + key + L")";
    for (const std::wstring &candidate : stored)
      if (candidate.compare(0, key.size(), key) == 0) actual = candidate;
    HOST_CHECK_EQ(actual, line);
  }
}

// The DLL's SetTimer periods and the number of its KillTimer calls so far.
void funcCheckTimerCalls(const std::vector<UINT> &periods, long long killed) {
  // The periods are compared as a whole history, in milliseconds and in call order. {600000,
  // 1500000} with 1 killed means a timer of 10 minutes that was stopped once and followed by one
  // of 25 minutes.
  const PluginSession &session = g_sessionStructRec;
  HOST_CHECK(session.timerPeriods == periods);
  HOST_CHECK_EQ(static_cast<long long>(session.killedTimers.size()), killed);
}

// Opens the options dialog from the menu and performs one step on it.
void funcDriveOptionsDialog(const std::function<void(HWND)> &perform) {
  // Returns after the dialog has closed, so the step must end it with OK, Cancel or the close box.
  // Otherwise the driver waits for its limit and reports a failure.
  funcDrive(funcRunOptionsCommand, {{optionsCaption, perform}});
}

// The new text is typed key by key after clearing, so the box may end up with less than keys:
// "2x5" leaves "25" in a number box.
void funcReplaceText(HWND dialog, int id, const std::wstring &keys) {
  funcClearBox(dialog, id);
  funcType(dialog, id, keys);
}

// The same settings as storedSettings below, in the form the ini file takes; change both together.
const char storedOptions[] =
    "Timer=5\r\nSaveOnActivateApp=1\r\nSaveOnTimer=1\r\nSaveCurrentFileOnly=1\r\n"
    "NamedFilesMode=2\r\nUnNamedFilesMode=3\r\nUnNamedFilesSaveFolder=D:\\Saved\r\n"
    "UnNamedFilesRecoverFolder=$CDIR$\\recover\r\nMaxFileSize=300\r\n";

// The folder browser's selection requests, seen on their way from the DLL.
std::vector<std::wstring> g_arrSelectionRequests;

// lParam is a wide string for this one message and is read only then. TRUE in wParam marks a path,
// so a request is recorded as "1 " and the path. Every message is passed on unchanged, so the real
// browser still reacts.
LRESULT WINAPI funcSpySendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BFFM_SETSELECTIONW)
    g_arrSelectionRequests.push_back(std::to_wstring(wParam) + L" " + reinterpret_cast<const wchar_t *>(lParam));
  return SendMessageW(window, message, wParam, lParam);
}

// What the DLL asked of the folder browser.
BROWSEINFOW g_lastBrowseInfo;

PIDLIST_ABSOLUTE WINAPI funcSpyBrowseForFolder(LPBROWSEINFOW browseInfo) {
  // Copied before the call, which blocks until the browser closes: the steps read the copy while
  // the browser is open. The pointers in it are the DLL's own, so they should be followed only
  // during that time.
  g_lastBrowseInfo = *browseInfo;
  return SHBrowseForFolderW(browseInfo);
}

bool funcStartEditorWithBrowserSpy(const std::string &iniOptions) {
  // The list is global and would otherwise still hold the requests of an earlier scenario.
  g_arrSelectionRequests.clear();
  // A reference, because starting the editor loads the DLL and so changes the handle. The chain
  // below relies on that order: the imports can be replaced only once the module is there.
  HMODULE &plugin = g_sessionStructRec.plugin;
  return funcStartEditor(iniOptions, fakeTimers) &&
         funcReplaceImport(plugin, "user32.dll", "SendMessageW", reinterpret_cast<void *>(funcSpySendMessage)) &&
         funcReplaceImport(plugin, "shell32.dll", "SHBrowseForFolderW",
                           reinterpret_cast<void *>(funcSpyBrowseForFolder));
}

// Paths as the file system compares them.
std::wstring funcUpperCase(std::wstring text) {
  CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// A step on the folder browser that picks folder as a user would, and
// presses OK once the browser shows it selected.
DriverStep funcPickFolderStep(const std::wstring &folder) {
  // The browser's edit box shows just the last part of the path: "C:\one\two" is recognised by
  // "two". The folder must not end in a backslash, which would leave an empty name to wait for.
  const std::wstring leaf = folder.substr(folder.rfind(L'\\') + 1);
  // Shared because std::function copies the lambda: all copies of the step must count on the same
  // number. The selection is requested at counts 0, 25, 50 and so on, and 25 ticks of 20 ms are
  // the half second.
  auto ticks = std::make_shared<int>(0);
  // Runs only after the ready function below has returned true, so OK is pressed on the wanted
  // folder and not on whatever the tree showed first.
  return {browserCaption, [](HWND browser) { funcClick(browser, IDOK); },
          [folder, leaf, ticks](HWND browser) {
            wchar_t shown[MAX_PATH] = L"";
            GetWindowTextW(funcFindChild(browser, L"Edit"), shown, MAX_PATH);
            if (leaf == shown) return true;
            // Wine's tree fills in as it goes: ask again until it gets there,
            // but give each request half a second to work.
            if ((*ticks)++ % 25 == 0)
              SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(folder.c_str()));
            // Not ready yet: the driver counts an idle tick and asks again, until its own limit
            // ends the wait.
            return false;
          }};
}

void funcMakeFolder(const std::wstring &path) { SHCreateDirectoryExW(nullptr, path.c_str(), nullptr); }

// Looks at the direct children only, whatever their class, and needs the whole text to be equal.
bool funcHasTextStatic(HWND window, const wchar_t *text) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t content[256] = L"";
    GetWindowTextW(child, content, 256);
    if (lstrcmpW(content, text) == 0) return true;
  }
  return false;
}

// What funcStoredSettings must return while storedOptions is unchanged, in the same order as its
// keys.
const std::vector<std::wstring> storedSettings = {L"Timer=5",
                                                  L"SaveOnActivateApp=1",
                                                  L"SaveOnTimer=1",
                                                  L"SaveCurrentFileOnly=1",
                                                  L"NamedFilesMode=2",
                                                  L"UnNamedFilesMode=3",
                                                  L"UnNamedFilesSaveFolder=D:\\Saved",
                                                  L"UnNamedFilesRecoverFolder=$CDIR$\\recover",
                                                  L"MaxFileSize=300"};

}  // namespace

// With no options in the ini file every value shown is the plug-in's own default. The minutes box
// is disabled because 202 is not checked, and both folder boxes because 209, the mode that does
// nothing, is selected.
TIDEMARK_SCENARIO(optionsDialogShowsTheDefaults) {
  HOST_CHECK(funcStartEditor("", fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    HOST_CHECK_EQ(
        funcDialogState(dialog),
        (std::vector<std::wstring>{L"201 - enabled", L"202 - enabled", L"204 - enabled", L"205 checked enabled",
                                   L"206 - enabled", L"207 checked enabled", L"208 - enabled", L"209 checked enabled",
                                   L"210 - enabled", L"211 - enabled", L"214 - enabled", L"203 \"10\" disabled",
                                   L"217 \"0\" enabled", L"212 \"$CDIR$\\autorecover\" disabled",
                                   L"215 \"$CDIR$\\autorecover\" disabled", L"213 disabled", L"216 disabled"}));
    // The close box cancels as the Cancel button does.
    funcClick(dialog, IDC_SAVE_ON_ACTIVATE_APP);
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  });
  // One timer of 10 minutes was set at the start and none was killed, so closing without OK leaves
  // the timer alone. It also runs although its check box is off.
  funcCheckTimerCalls({10 * 60000}, 0);
  // The click made before closing would have stored 1 here.
  funcCheckStoredAfterUnload({L"SaveOnActivateApp=0"});
}

// Starts from settings that differ from the defaults in every control except the save folder's
// enabled state, so a control that ignores the file shows up.
TIDEMARK_SCENARIO(optionsDialogModeThreeEnablesTheRecoverFolderAndCancelKeepsAll) {
  HOST_CHECK(funcStartEditor(storedOptions, fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    HOST_CHECK_EQ(
        funcDialogState(dialog),
        (std::vector<std::wstring>{L"201 checked enabled", L"202 checked enabled", L"204 checked enabled",
                                   L"205 - enabled", L"206 - enabled", L"207 - enabled", L"208 checked enabled",
                                   L"209 - enabled", L"210 - enabled", L"211 - enabled", L"214 checked enabled",
                                   L"203 \"5\" enabled", L"217 \"300\" enabled", L"212 \"D:\\Saved\" disabled",
                                   L"215 \"$CDIR$\\recover\" enabled", L"213 disabled", L"216 enabled"}));
    funcClick(dialog, IDC_UNNAMED_SAVE_SILENTLY);
    // Selecting 211 must clear 214, although a folder box and a browse button stand between the
    // two in the template.
    HOST_CHECK(!funcIsChecked(dialog, IDC_UNNAMED_AUTORECOVER));
    HOST_CHECK(funcIsEnabled(dialog, IDC_SAVE_FOLDER) && funcIsEnabled(dialog, IDC_SAVE_FOLDER_BROWSE));
    HOST_CHECK(!funcIsEnabled(dialog, IDC_RECOVER_FOLDER) && !funcIsEnabled(dialog, IDC_RECOVER_FOLDER_BROWSE));
    // More changes, all thrown away by Cancel.
    funcClick(dialog, IDC_SAVE_ON_ACTIVATE_APP);
    funcClick(dialog, IDC_ALL_OPEN_FILES);
    funcClick(dialog, IDC_NAMED_IGNORE);
    funcReplaceText(dialog, IDC_TIMER_MINUTES, L"99");
    funcReplaceText(dialog, IDC_SAVE_FOLDER, L"D:\\Elsewhere");
    funcReplaceText(dialog, IDC_MAX_FILE_SIZE, L"1");
    funcClick(dialog, IDCANCEL);
  });
  // The minutes typed as 99 reached no timer: there is still just the first period and no kill.
  funcCheckTimerCalls({5 * 60000}, 0);
  // Compares all nine settings, so a single change that slipped past Cancel is found.
  HOST_CHECK_EQ(funcSettingsAfterUnload(), storedSettings);
}

TIDEMARK_SCENARIO(optionsDialogShowsNoButtonForAModeOutOfRange) {
  HOST_CHECK(funcStartEditor("NamedFilesMode=7\r\nUnNamedFilesMode=9\r\n", fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    // The ids 206 to 211 run without a gap through the modes of the named files and the first
    // three of the unnamed ones. The fourth, 214, lies outside the range and is checked by itself.
    for (int id = IDC_NAMED_IGNORE; id <= IDC_UNNAMED_SAVE_SILENTLY; ++id) HOST_CHECK(!funcIsChecked(dialog, id));
    HOST_CHECK(!funcIsChecked(dialog, IDC_UNNAMED_AUTORECOVER));
    HOST_CHECK(!funcIsEnabled(dialog, IDC_SAVE_FOLDER));
    HOST_CHECK(!funcIsEnabled(dialog, IDC_RECOVER_FOLDER));
    funcClick(dialog, IDOK);
  });
  // OK kills the timer and sets it again even when the minutes are unchanged, hence the same
  // period twice.
  funcCheckTimerCalls({10 * 60000, 10 * 60000}, 1);
  // With no button selected, OK keeps the numbers from the file and does not fall back to a
  // default mode.
  funcCheckStoredAfterUnload({L"NamedFilesMode=7", L"UnNamedFilesMode=9"});
}

TIDEMARK_SCENARIO(optionsDialogOkStoresEveryControlAndRestartsTheTimer) {
  HOST_CHECK(funcStartEditor("", fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    funcClick(dialog, IDC_SAVE_ON_ACTIVATE_APP);
    funcClick(dialog, IDC_SAVE_ON_TIMER);
    HOST_CHECK(funcIsEnabled(dialog, IDC_TIMER_MINUTES));
    // The number boxes take digits only.
    funcReplaceText(dialog, IDC_TIMER_MINUTES, L"2x5");
    HOST_CHECK_EQ(funcControlText(dialog, IDC_TIMER_MINUTES), L"25");
    funcClick(dialog, IDC_CURRENT_FILE_ONLY);
    funcClick(dialog, IDC_NAMED_IGNORE);
    funcClick(dialog, IDC_UNNAMED_ASK_FOR_NAME);
    funcReplaceText(dialog, IDC_SAVE_FOLDER, L"D:\\Saved");
    funcReplaceText(dialog, IDC_RECOVER_FOLDER, L"$wdir$\\missing");
    funcReplaceText(dialog, IDC_MAX_FILE_SIZE, L"6-4");
    HOST_CHECK_EQ(funcControlText(dialog, IDC_MAX_FILE_SIZE), L"64");
    funcClick(dialog, IDOK);  // mode 1: no folder is asked about
  });
  // The first period comes from the default at the start, the second from the 25 just typed.
  funcCheckTimerCalls({10 * 60000, 25 * 60000}, 1);
  // Both folders are stored although mode 1 uses neither, and the text is kept as typed, with
  // $wdir$ not expanded.
  HOST_CHECK_EQ(
      funcSettingsAfterUnload(),
      (std::vector<std::wstring>{L"Timer=25", L"SaveOnActivateApp=1", L"SaveOnTimer=1", L"SaveCurrentFileOnly=1",
                                 L"NamedFilesMode=0", L"UnNamedFilesMode=1", L"UnNamedFilesSaveFolder=D:\\Saved",
                                 L"UnNamedFilesRecoverFolder=$wdir$\\missing", L"MaxFileSize=64"}));
  // $wdir$ stands for the work folder here, so this is where a folder created without asking would
  // appear.
  HOST_CHECK(!funcFileExists(funcWorkFolder() + L"\\missing"));
}

// A portable editor names plugins\Config beside its program but never makes
// it: the settings chosen in the dialog are there at the next start.
TIDEMARK_SCENARIO(portableEditorKeepsTheSettingsWithoutAConfigFolder) {
  HOST_CHECK(funcStartEditor("", fakeTimers, portableEditor));
  // Makes sure the scenario starts from the state it is about; with the folder already there the
  // later check would prove nothing.
  HOST_CHECK(!funcFileExists(funcHostFolder() + L"\\plugins\\Config"));
  funcDriveOptionsDialog([](HWND dialog) {
    funcClick(dialog, IDC_SAVE_ON_TIMER);
    funcReplaceText(dialog, IDC_TIMER_MINUTES, L"25");
    funcClick(dialog, IDOK);
  });
  funcUnloadPlugin();
  HOST_CHECK(funcFileExists(funcHostFolder() + L"\\plugins\\Config\\Tidemark.ini"));

  // Starts again with no options given, so the 25 minutes checked next can come only from the file
  // the first session left behind.
  HOST_CHECK(funcStartEditor("", fakeTimers, portableEditor));
  // Covers the second session alone: the first one set 10 minutes, killed that timer and set 25.
  funcCheckTimerCalls({25 * 60000}, 0);
  funcCheckStoredAfterUnload({L"Timer=25", L"SaveOnTimer=1"});
}

TIDEMARK_SCENARIO(optionsDialogMinutesBoxFollowsItsCheckBox) {
  HOST_CHECK(funcStartEditor("SaveOnTimer=1\r\nTimer=7\r\n", fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    HOST_CHECK(funcIsEnabled(dialog, IDC_TIMER_MINUTES));
    funcClick(dialog, IDC_SAVE_ON_TIMER);
    HOST_CHECK(!funcIsEnabled(dialog, IDC_TIMER_MINUTES));
    funcClick(dialog, IDOK);
  });
  // The minutes are still read, and the timer runs while its trigger is off.
  funcCheckTimerCalls({7 * 60000, 7 * 60000}, 1);
  // The minutes survive although their box was disabled when OK was pressed.
  funcCheckStoredAfterUnload({L"Timer=7", L"SaveOnTimer=0"});
}

TIDEMARK_SCENARIO(optionsDialogEmptyMinutesLeaveNoTimer) {
  HOST_CHECK(funcStartEditor("SaveOnTimer=1\r\nTimer=7\r\n", fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    // An empty box counts as 0 minutes, which is stored as such and means that no timer is set.
    funcClearBox(dialog, IDC_TIMER_MINUTES);
    funcClick(dialog, IDOK);
  });
  funcCheckTimerCalls({7 * 60000}, 1);  // killed, and no new one
  funcCheckStoredAfterUnload({L"Timer=0"});
}

// The creation question for the selected mode's folder; answered Yes.
TIDEMARK_SCENARIO(optionsDialogYesCreatesTheMissingFolderWithItsParents) {
  HOST_CHECK(funcStartEditor("", fakeTimers));
  // Filled by the first step and read by the second. It may be captured by reference because
  // funcDrive returns only after both have run.
  HWND options = nullptr;
  funcDrive(funcRunOptionsCommand,
            {{optionsCaption,
              [&options](HWND dialog) {
                options = dialog;
                funcClick(dialog, IDC_UNNAMED_SAVE_SILENTLY);
                funcReplaceText(dialog, IDC_SAVE_FOLDER, L"$wdir$\\made\\deep");
                funcReplaceText(dialog, IDC_RECOVER_FOLDER, L"$wdir$\\other");  // not asked about
                // This click returns only after the question has been answered: the question's
                // modal loop runs inside it and dispatches the tick that performs the next step.
                funcClick(dialog, IDOK);
              }},
             {L"Error", [&options](HWND question) {
                // The question must belong to the options dialog. A modal box disables its owner,
                // and the driver relies on that to pick the question and not the dialog behind it.
                HOST_CHECK(GetWindow(question, GW_OWNER) == options);
                HOST_CHECK_EQ(funcMessageBoxText(question),
                              L"The specified path\n\"$wdir$\\made\\deep\"\n does not exist.\n"
                              L"Do you want to create it?");
                // LoadIconW returns the same shared handle for a system icon each time, so
                // comparing handles is enough.
                HOST_CHECK(funcMessageBoxIcon(question) == LoadIconW(nullptr, IDI_QUESTION));
                HOST_CHECK(GetDlgItem(question, IDYES) != nullptr && GetDlgItem(question, IDNO) != nullptr);
                funcClick(question, IDYES);
              }}});
  // The parent "made" did not exist either, so both levels were created.
  HOST_CHECK(funcFileExists(funcWorkFolder() + L"\\made\\deep"));
  HOST_CHECK(!funcFileExists(funcWorkFolder() + L"\\other"));
  // The folder was created at the expanded path, but the setting keeps the text with $wdir$.
  funcCheckStoredAfterUnload({L"UnNamedFilesMode=2", L"UnNamedFilesSaveFolder=$wdir$\\made\\deep"});
}

// In mode 3 the question is about the recover folder. The save folder is missing as well, but it
// belongs to mode 2 and must not raise a second question, for which there is no step.
TIDEMARK_SCENARIO(optionsDialogNoCreatesNothingAndKeepsTheText) {
  HOST_CHECK(funcStartEditor("", fakeTimers));
  funcDrive(funcRunOptionsCommand, {{optionsCaption,
                                     [](HWND dialog) {
                                       funcClick(dialog, IDC_UNNAMED_AUTORECOVER);
                                       funcReplaceText(dialog, IDC_SAVE_FOLDER, L"$wdir$\\silent");  // not asked about
                                       funcReplaceText(dialog, IDC_RECOVER_FOLDER, L"$wdir$\\recover\\here");
                                       funcClick(dialog, IDOK);
                                     }},
                                    {L"Error", [](HWND question) {
                                       HOST_CHECK_EQ(
                                           funcMessageBoxText(question),
                                           L"The specified path\n\"$wdir$\\recover\\here\"\n does not exist.\n"
                                           L"Do you want to create it?");
                                       funcClick(question, IDNO);
                                     }}});
  // Checks the parent, so not even the first level of the path may have been made.
  HOST_CHECK(!funcFileExists(funcWorkFolder() + L"\\recover"));
  HOST_CHECK(!funcFileExists(funcWorkFolder() + L"\\silent"));
  // Answering No refuses the folder but not the settings: the mode and the missing path are stored
  // all the same.
  funcCheckStoredAfterUnload({L"UnNamedFilesMode=3", L"UnNamedFilesRecoverFolder=$wdir$\\recover\\here"});
}

// A question would be a dialog without a step: the driver would give up and report it, so getting
// through is itself the proof. Mode 2 in the file makes the save folder the one that could be
// asked about.
TIDEMARK_SCENARIO(optionsDialogAsksNothingForAnEmptyOrExistingFolder) {
  HOST_CHECK(funcStartEditor("UnNamedFilesMode=2\r\n", fakeTimers));
  funcDriveOptionsDialog([](HWND dialog) {
    funcClearBox(dialog, IDC_SAVE_FOLDER);
    funcClick(dialog, IDOK);
  });
  funcDriveOptionsDialog([](HWND dialog) {
    // The second visit shows that the empty text was accepted at the first OK and not replaced by
    // the default folder.
    HOST_CHECK_EQ(funcControlText(dialog, IDC_SAVE_FOLDER), L"");
    // The box is known to be empty here, so the text is typed without clearing it first.
    funcType(dialog, IDC_SAVE_FOLDER, L"$wdir$");
    funcClick(dialog, IDOK);
  });
  funcCheckStoredAfterUnload({L"UnNamedFilesSaveFolder=$wdir$"});
}

TIDEMARK_SCENARIO(aboutBoxShowsNameMakerVersionAndBuildDate) {
  HOST_CHECK(funcStartEditor("", fakeTimers));
  funcDrive(funcRunAboutCommand, {{L"Tidemark", [](HWND box) {
                                     HOST_CHECK(GetWindow(box, GW_OWNER) == g_sessionStructRec.mainWindow);
                                     // The expected date is the one on which this file was
                                     // compiled, so the DLL and the test host have to be built on
                                     // the same day.
                                     HOST_CHECK_EQ(funcMessageBoxText(box),
                                                   L"Tidemark by The Quill project developers\n\nv1.60 (build " +
                                                       std::wstring(buildDateText(__DATE__)) +
                                                       L")\n\nSaves the open files automatically at specific time "
                                                       L"intervals and/or when Notepad++ loses the focus.");
                                     HOST_CHECK(funcMessageBoxIcon(box) == LoadIconW(nullptr, IDI_INFORMATION));
                                     HOST_CHECK(GetDlgItem(box, IDCANCEL) == nullptr);
                                     funcClick(box, IDOK);
                                   }}});
}

TIDEMARK_SCENARIO(folderBrowserOpensOnTheExpandedFolderAndCancelKeepsTheBox) {
  // "$CDIR$\autorecover": Plugins\config\autorecover beside the editor's program.
  const std::wstring startFolder = funcHostFolder() + L"\\Plugins\\config\\autorecover";
  // The folder has to exist before the browser opens, or the browser could not select it.
  funcMakeFolder(startFolder);
  HOST_CHECK(funcStartEditorWithBrowserSpy("UnNamedFilesMode=2\r\n"));
  HWND options = nullptr;
  funcDrive(funcRunOptionsCommand,
            {{optionsCaption,
              [&options](HWND dialog) {
                options = dialog;
                // Opens the browser inside this click. Once it closes, the options dialog is
                // enabled again, so later steps can wait for the same caption a second and a third
                // time.
                funcClick(dialog, IDC_SAVE_FOLDER_BROWSE);
              }},
             {browserCaption,
              [&options, &startFolder](HWND browser) {
                HOST_CHECK(GetWindow(browser, GW_OWNER) == options);
                HOST_CHECK(funcHasTextStatic(browser, L"Select folder"));
                // The browser is still open while this step runs, so the strings and the callback
                // in the copied structure can still be used.
                const BROWSEINFOW &asked = g_lastBrowseInfo;
                HOST_CHECK(asked.hwndOwner == options && asked.pidlRoot == nullptr && asked.pszDisplayName == nullptr);
                HOST_CHECK_EQ(asked.lpszTitle, L"Select folder");
                HOST_CHECK_EQ(static_cast<long long>(asked.ulFlags), 0x70);
                // At BFFM_INITIALIZED the DLL asked for the expanded start folder.
                HOST_CHECK_EQ(g_arrSelectionRequests, (std::vector<std::wstring>{L"1 " + startFolder}));
                // A typed name that is no folder keeps the browser open; other
                // notifications are answered with 0. (Wine's browser sends no
                // BFFM_VALIDATEFAILEDW, so the DLL's callback is asked directly.)
                const LPARAM typed = reinterpret_cast<LPARAM>(L"no such folder");
                HOST_CHECK(asked.lpfn(browser, BFFM_VALIDATEFAILEDW, typed, asked.lParam) != 0);
                HOST_CHECK(asked.lpfn(browser, BFFM_SELCHANGED, 0, asked.lParam) == 0);
                funcClick(browser, IDCANCEL);
              }},
             {optionsCaption,
              [](HWND dialog) {
                // Cancel in the browser must leave the text as it was, with $CDIR$ unexpanded even
                // though the browser was opened on the expanded path.
                HOST_CHECK_EQ(funcControlText(dialog, IDC_SAVE_FOLDER), L"$CDIR$\\autorecover");
                funcClick(dialog, IDC_SAVE_FOLDER_BROWSE);
              }},
             funcPickFolderStep(startFolder),
             {optionsCaption, [&startFolder](HWND dialog) {
                // A chosen folder is a plain path; Cancel still keeps the setting.
                HOST_CHECK_EQ(funcUpperCase(funcControlText(dialog, IDC_SAVE_FOLDER)), funcUpperCase(startFolder));
                // Now the dialog itself is cancelled, so the path just placed in the box must not
                // reach the file.
                funcClick(dialog, IDCANCEL);
              }}});
  funcCheckStoredAfterUnload({L"UnNamedFilesSaveFolder=$CDIR$\\autorecover"});
}

TIDEMARK_SCENARIO(folderBrowserChoiceForTheRecoverBoxIsStoredAtOk) {
  // A folder near the top of the prefix's drive: the browser's tree expands
  // every level of the path before the folder shows as chosen.
  const std::string leaf = sizeof(void *) == 8 ? "tidemark-chosen-x64" : "tidemark-chosen-x86";
  const std::wstring chosen = L"C:\\" + std::wstring(leaf.begin(), leaf.end());
  funcMakeFolder(chosen);
  // The setting reaches the same folder through the environment: with C: as the system drive,
  // "%SystemDrive%\tidemark-chosen-x64" expands to "C:\tidemark-chosen-x64", the path created
  // above.
  const std::string settings = "UnNamedFilesMode=3\r\nUnNamedFilesRecoverFolder=%SystemDrive%\\" + leaf + "\r\n";
  HOST_CHECK(funcStartEditorWithBrowserSpy(settings.c_str()));
  funcDrive(funcRunOptionsCommand, {{optionsCaption, [](HWND dialog) { funcClick(dialog, IDC_RECOVER_FOLDER_BROWSE); }},
                                    funcPickFolderStep(chosen),
                                    {optionsCaption, [](HWND dialog) {
                                       // The choice went to the recover box; the save box must
                                       // still show its default.
                                       HOST_CHECK_EQ(funcControlText(dialog, IDC_SAVE_FOLDER), L"$CDIR$\\autorecover");
                                       funcClick(dialog, IDOK);  // the chosen folder exists: nothing is asked
                                     }}});
  // One request, made by the DLL when the browser opened. Those repeated by funcPickFolderStep are
  // not listed, because the spy replaces the import of the DLL alone and not the host's own calls.
  HOST_CHECK_EQ(g_arrSelectionRequests, (std::vector<std::wstring>{L"1 " + chosen}));
  // The environment reference is gone: the folder is stored as the plain path chosen.
  HOST_CHECK_EQ(funcUpperCase(funcSettingsAfterUnload()[7]), funcUpperCase(L"UnNamedFilesRecoverFolder=" + chosen));
}

namespace {

// Reads dialog template 200 as the DLL carries it.
struct TemplateReader {
  // The next byte to read. Every read moves it on, so the fields must be read in the order of the
  // template, including those whose value is not needed.
  const BYTE *at;
};

WORD funcReadWord(TemplateReader &reader) {
  WORD value;
  // Copied byte by byte because a field need not lie on an address that suits its type.
  std::memcpy(&value, reader.at, sizeof value);
  reader.at += sizeof value;
  return value;
}

DWORD funcReadDword(TemplateReader &reader) {
  DWORD value;
  std::memcpy(&value, reader.at, sizeof value);
  reader.at += sizeof value;
  return value;
}

// A name or ordinal field: ordinals come back as "#<number>".
std::wstring funcReadNameOrOrdinal(TemplateReader &reader) {
  // The first word decides: 0xFFFF announces a number in the next word, 0 is an empty field, and
  // anything else is already the first character of a null-terminated text. The words FFFF 0080
  // give "#128".
  WORD first = funcReadWord(reader);
  if (first == 0xFFFF) return L"#" + std::to_wstring(funcReadWord(reader));
  std::wstring text;
  for (WORD c = first; c != 0; c = funcReadWord(reader)) text += static_cast<wchar_t>(c);
  return text;
}

// The result takes 10 characters and a null, so 16 are enough for any value.
std::wstring funcHex(DWORD value) {
  wchar_t text[16];
  wsprintfW(text, L"0x%08X", value);
  return text;
}

// Position first, then size: 12, 14, 85, 12 becomes "12,14 85x12".
std::wstring funcPlace(int x, int y, int width, int height) {
  return std::to_wstring(x) + L"," + std::to_wstring(y) + L" " + std::to_wstring(width) + L"x" +
         std::to_wstring(height);
}

// One expected control. The style leaves out WS_CHILD and WS_VISIBLE, which funcItemLine adds to
// every item, and an id of -1 marks a control that the code does not address.
struct TemplateItem {
  int id;
  const wchar_t *kind;  // #128 button, #129 edit, #130 static
  const wchar_t *text;
  int x, y, width, height;
  DWORD style;
};

// Must build exactly the format that the scenario below uses for the controls it reads, since the
// two are compared as text.
std::wstring funcItemLine(const TemplateItem &item, DWORD exStyle) {
  return std::to_wstring(item.id) + L" " + item.kind + L" \"" + item.text + L"\" " +
         funcPlace(item.x, item.y, item.width, item.height) + L" style " + funcHex(item.style | WS_CHILD | WS_VISIBLE) +
         L" ex " + funcHex(exStyle);
}

}  // namespace

TIDEMARK_SCENARIO(optionsTemplateHoldsEveryControlInTabOrder) {
  funcCreateHostWindows();
  HOST_CHECK(funcLoadPlugin(0));
  HMODULE plugin = g_sessionStructRec.plugin;
  HRSRC resource = FindResourceW(plugin, MAKEINTRESOURCEW(200), MAKEINTRESOURCEW(5));  // RT_DIALOG
  HOST_CHECK(resource != nullptr);
  // Without this return the null would be passed on and then read from.
  if (resource == nullptr) return;
  // The pointer leads into the loaded module, so it needs no release but is valid only while the
  // plug-in stays loaded.
  TemplateReader reader = {static_cast<const BYTE *>(LockResource(LoadResource(plugin, resource)))};

  std::vector<std::wstring> header;
  // Version 1 with signature 0xFFFF marks the extended template. Its layout is assumed from here
  // on: a help id first, the extended style before the style, and 32-bit control ids.
  const WORD version = funcReadWord(reader);
  const WORD signature = funcReadWord(reader);
  header.push_back(L"version " + std::to_wstring(version) + L" signature " + funcHex(signature));
  funcReadDword(reader);  // help id
  const DWORD exStyle = funcReadDword(reader);
  const DWORD style = funcReadDword(reader);
  header.push_back(L"style " + funcHex(style) + L" ex " + funcHex(exStyle));
  const WORD count = funcReadWord(reader);
  // Each value gets its own variable because declarators are evaluated from left to right. Reads
  // written directly as arguments of funcPlace could run in any order and swap the fields.
  const short x = static_cast<short>(funcReadWord(reader)), y = static_cast<short>(funcReadWord(reader));
  const short width = static_cast<short>(funcReadWord(reader)), height = static_cast<short>(funcReadWord(reader));
  header.push_back(std::to_wstring(count) + L" controls at " + funcPlace(x, y, width, height));
  const std::wstring menu = funcReadNameOrOrdinal(reader);
  const std::wstring windowClass = funcReadNameOrOrdinal(reader);
  const std::wstring caption = funcReadNameOrOrdinal(reader);
  header.push_back(L"menu \"" + menu + L"\" class \"" + windowClass + L"\" caption \"" + caption + L"\"");
  // The font fields are there only because the style contains DS_SETFONT. Without it these reads
  // would run into the first control.
  const WORD points = funcReadWord(reader);
  funcReadWord(reader);  // weight
  funcReadWord(reader);  // italic, character set
  header.push_back(L"font " + std::to_wstring(points) + L" \"" + funcReadNameOrOrdinal(reader) + L"\"");
  HOST_CHECK_EQ(header, (std::vector<std::wstring>{L"version 1 signature 0x0000FFFF",
                                                   L"style " +
                                                       funcHex(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP |
                                                               WS_VISIBLE | WS_CAPTION | WS_SYSMENU) +
                                                       L" ex " + funcHex(WS_EX_TOOLWINDOW),
                                                   L"26 controls at 0,0 220x278",
                                                   L"menu \"\" class \"\" caption \"Tidemark options\"",
                                                   L"font 8 \"MS Sans Serif\""}));

  std::vector<std::wstring> controls;
  // The rounding below adds 3 and clears the two lowest bits: an address ending in 2 moves up to
  // 4, and one ending in 4 stays. Without it every field of the item would be read from the wrong
  // place.
  for (WORD i = 0; i < count; ++i) {
    // Each item starts on a 32-bit boundary.
    reader.at = reinterpret_cast<const BYTE *>((reinterpret_cast<UINT_PTR>(reader.at) + 3) & ~UINT_PTR(3));
    funcReadDword(reader);  // help id
    const DWORD itemExStyle = funcReadDword(reader);
    const DWORD itemStyle = funcReadDword(reader);
    const short itemX = static_cast<short>(funcReadWord(reader)), itemY = static_cast<short>(funcReadWord(reader));
    const short itemWidth = static_cast<short>(funcReadWord(reader));
    const short itemHeight = static_cast<short>(funcReadWord(reader));
    // The id fills 32 bits, so the 0xFFFFFFFF of an unaddressed control becomes -1, as the
    // expected table writes it.
    const int id = static_cast<int>(funcReadDword(reader));
    const std::wstring kind = funcReadNameOrOrdinal(reader);
    const std::wstring text = funcReadNameOrOrdinal(reader);
    // The right side is evaluated first, so the size word is already passed when its value is
    // added. Skipping the data keeps the next item in step even if a control carries some.
    reader.at += funcReadWord(reader);  // creation data
    controls.push_back(std::to_wstring(id) + L" " + kind + L" \"" + text + L"\" " +
                       funcPlace(itemX, itemY, itemWidth, itemHeight) + L" style " + funcHex(itemStyle) + L" ex " +
                       funcHex(itemExStyle));
  }
  // ES_NUMBER is what makes the boxes drop the "x" of "2x5" in the scenario for OK.
  const DWORD number = ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  const DWORD folder = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  // A radio group reaches from one WS_GROUP to the next. Only 209 has it among the unnamed modes,
  // and the controls between 211 and 214 do not, so all four exclude each other.
  const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
  // The rows follow the order of the template, which is also the tab order. Moving a control in
  // the dialog therefore means moving its row here, and the header's count of 26 must match the
  // number of rows.
  const TemplateItem expected[] = {
      {-1, L"#128", L"Tidemark when:", 5, 5, 155, 40, BS_GROUPBOX},
      {201, L"#128", L"Notepad++ loses focus", 12, 14, 85, 12, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
      {202, L"#128", L"At timed intervals every", 12, 29, 93, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
      {203, L"#129", L"", 107, 29, 21, 12, number},
      {-1, L"#130", L"minutes", 132, 31, 25, 12, SS_LEFT | WS_GROUP},
      {-1, L"#128", L"Tidemark what:", 5, 50, 155, 58, BS_GROUPBOX},
      {204, L"#128", L"Current file only", 12, 59, 85, 14, radio | WS_GROUP},
      {205, L"#128", L"All open files", 12, 74, 85, 14, radio},
      {-1, L"#130", L"Ignore files larger than:", 12, 92, 82, 12, SS_LEFT | WS_GROUP},
      {217, L"#129", L"", 97, 90, 30, 12, number},
      {-1, L"#130", L"KB", 130, 92, 20, 12, SS_LEFT | WS_GROUP},
      {-1, L"#128", L"Named files:", 5, 113, 155, 56, BS_GROUPBOX},
      {206, L"#128", L"Ignore/do nothing", 12, 122, 145, 14, radio | WS_GROUP},
      {207, L"#128", L"Overwrite existing file", 12, 137, 145, 14, radio},
      {208, L"#128", L"Save autorecover in the same directory", 12, 152, 145, 14, radio},
      {-1, L"#128", L"Unnamed/new files:", 5, 173, 210, 100, BS_GROUPBOX},
      {209, L"#128", L"Ignore/do nothing", 12, 182, 145, 14, radio | WS_GROUP},
      {210, L"#128", L"Ask for filename", 12, 197, 145, 14, radio},
      {211, L"#128", L"Save (overwrite) silently here:", 12, 212, 145, 14, radio},
      {212, L"#129", L"", 23, 227, 165, 13, folder},
      {213, L"#128", L"...", 193, 226, 16, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {214, L"#128", L"Save autorecover here:", 12, 242, 145, 14, radio},
      {215, L"#129", L"", 23, 257, 165, 13, folder},
      {216, L"#128", L"...", 193, 256, 16, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {IDOK, L"#128", L"OK", 165, 7, 50, 12, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {IDCANCEL, L"#128", L"Cancel", 165, 24, 50, 12, BS_PUSHBUTTON | WS_TABSTOP},
  };
  std::vector<std::wstring> expectedControls;
  // No control has an extended style of its own, so 0 is expected for every row.
  for (const TemplateItem &item : expected) expectedControls.push_back(funcItemLine(item, 0));
  HOST_CHECK_EQ(controls, expectedControls);
}

}  // namespace quilltest::tidemark
