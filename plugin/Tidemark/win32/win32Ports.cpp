// SPDX-License-Identifier: MIT
#include "win32Ports.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>

#include "pluginRuntime.h"
#include "ports.h"
#include "saveEngine.h"
#include "versionInfo.h"
#include "wideText.h"

namespace {

// The date and time formatters take their buffer size as an int.
int funcCapacity(std::size_t capacity) { return static_cast<int>(capacity); }

LRESULT funcSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}

HWND funcFocusedWindow() { return GetFocus(); }

// Returns the procedure that was in place before, or null on failure. pluginWindowProc passes its
// messages on to such a procedure through CallWindowProcW, so losing it would cut the editor off
// from its own window.
WNDPROC funcReplaceWindowProc(HWND window, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

void funcFreezeDrawing(HWND window) { SendMessageW(window, WM_SETREDRAW, FALSE, 0); }

void funcThawDrawing(HWND window) {
  SendMessageW(window, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The editor's status bar is the common control among its main window's children.
HWND funcStatusBar(HWND mainWindow) { return FindWindowExW(mainWindow, nullptr, STATUSCLASSNAMEW, nullptr); }

int funcStatusPartWidth(HWND mainWindow, int part) {
  HWND bar = funcStatusBar(mainWindow);
  RECT rect = {};
  if (bar == nullptr || !SendMessageW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&rect)))
    return 0;
  return rect.right - rect.left;
}

int funcStatusTextWidth(HWND mainWindow, const wchar_t *text) {
  HWND bar = funcStatusBar(mainWindow);
  HDC context = bar != nullptr ? GetDC(bar) : nullptr;
  if (context == nullptr) return 0;
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(bar, WM_GETFONT, 0, 0));
  HGDIOBJ previous = font != nullptr ? SelectObject(context, font) : nullptr;
  SIZE size = {};
  const BOOL measured = GetTextExtentPoint32W(context, text, static_cast<int>(std::wcslen(text)), &size);
  if (previous != nullptr) SelectObject(context, previous);
  ReleaseDC(bar, context);
  return measured ? size.cx : 0;
}

UINT funcReadProfileInt(const wchar_t *section, const wchar_t *key, int defaultValue, const wchar_t *file) {
  return GetPrivateProfileIntW(section, key, defaultValue, file);
}

// A value longer than the buffer arrives cut to capacity - 1 characters, with its terminator.
void funcReadProfileText(const wchar_t *section, const wchar_t *key, const wchar_t *defaultText, wchar_t *buffer,
                         std::size_t capacity, const wchar_t *file) {
  GetPrivateProfileStringW(section, key, defaultText, buffer, static_cast<DWORD>(capacity), file);
}

// A null text would delete the key, and a null key the whole section.
void funcWriteProfileText(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file) {
  WritePrivateProfileStringW(section, key, text, file);
}

// CREATE_NEW: a file that another editor window made meanwhile stays as it is.
void funcCreateProfileFile(const wchar_t *file) {
  HANDLE handle = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  // The UTF-16 little-endian mark. The profile functions keep a file in Unicode only when it
  // already begins so; otherwise they write it in the ANSI code page.
  static const unsigned char s_byteOrderMark[] = {0xFF, 0xFE};
  DWORD written = 0;
  WriteFile(handle, s_byteOrderMark, sizeof s_byteOrderMark, &written, nullptr);
  CloseHandle(handle);
}

bool funcExecutablePath(wchar_t *buffer, std::size_t capacity) {
  DWORD length = GetModuleFileNameW(GetModuleHandleW(nullptr), buffer, static_cast<DWORD>(capacity));
  // A path that does not fit is cut and reported as exactly capacity characters, so a length equal
  // to capacity means truncation, not a fit.
  if (length == 0 || length >= capacity) {
    buffer[0] = L'\0';
    return false;
  }
  return true;
}

bool funcPluginVersionString(const wchar_t *key, wchar_t *buffer, std::size_t capacity) {
  wchar_t pluginPath[MAX_PATH];
  funcPluginFilePath(pluginPath);
  // funcCopyText leaves the buffer alone when the text is too long, so it is emptied beforehand. A
  // missing string and one that does not fit both end as empty text and false.
  buffer[0] = L'\0';
  return funcCopyText(buffer, capacity, readVersionString(pluginPath, key)) && buffer[0] != L'\0';
}

bool funcCurrentFolder(wchar_t *buffer, std::size_t capacity) {
  DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(capacity), buffer);
  // On success the length leaves out the terminator; when the buffer is too small it is the size
  // needed with it. A folder of 10 characters and a capacity of 10 gives 11, which is refused.
  if (length == 0 || length >= capacity) {
    buffer[0] = L'\0';
    return false;
  }
  return true;
}

bool funcAppDataFolder(wchar_t *buffer, std::size_t capacity) {
  // SHGetSpecialFolderPathW is told no capacity and expects room for MAX_PATH characters, so it
  // gets a local buffer and the bounded copy follows. The last argument, FALSE, means a missing
  // folder is not created.
  wchar_t folder[MAX_PATH] = L"";
  if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, FALSE)) folder[0] = L'\0';
  buffer[0] = L'\0';
  return funcCopyText(buffer, capacity, folder) && buffer[0] != L'\0';
}

void funcLocalDateAndTime(wchar_t *date, wchar_t *time, std::size_t capacity) {
  SYSTEMTIME now;
  // One clock reading serves both texts, so midnight cannot fall between them. 09:30:05 on 31
  // January 2024 gives 20240131 and 093005.
  GetLocalTime(&now);
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &now, L"yyyyMMdd", date, funcCapacity(capacity)) == 0) date[0] = L'\0';
  if (GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, L"HHmmss", time, funcCapacity(capacity)) == 0) time[0] = L'\0';
}

bool funcExpandEnvironment(const wchar_t *text, wchar_t *result, std::size_t capacity) {
  DWORD needed = ExpandEnvironmentStringsW(text, result, static_cast<DWORD>(capacity));
  // Here the count includes the terminator, so needed == capacity still fits: 9 characters need
  // 10. That is why this test is > where the path functions above use >=.
  if (needed == 0 || needed > capacity) {
    result[0] = L'\0';
    return false;
  }
  return true;
}

bool funcPathExists(const wchar_t *path) { return PathFileExistsW(path) != FALSE; }

// Missing parents are created too. The outcome is not passed on to the caller.
void funcCreateFolder(const wchar_t *path) { SHCreateDirectory(nullptr, path); }

// Sharing and lock violations both mean that another handle is in the way, so they share one
// answer. Codes not listed, such as ERROR_FILE_EXISTS, become Unwritable.
SaveObstacle funcObstacleOfError(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED: return SaveObstacle::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return SaveObstacle::InUse;
    case ERROR_PATH_NOT_FOUND: return SaveObstacle::NoFolder;
    case ERROR_FILENAME_EXCED_RANGE: return SaveObstacle::TooLong;
    default: return SaveObstacle::Unwritable;
  }
}

// An existing file is opened for writing without being changed; for a
// missing one, an empty file is made and removed again.
SaveObstacle funcCheckWritable(const wchar_t *path) {
  const DWORD attributes = GetFileAttributesW(path);
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  // Tested before the read-only bit, because a folder can carry that bit too and would then be
  // reported as a read-only file.
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return SaveObstacle::AccessDenied;
  // Opening such a file would fail with ERROR_ACCESS_DENIED, the same code as for missing rights,
  // so the attribute is what tells the two apart.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return SaveObstacle::ReadOnlyFile;
  // Sharing everything keeps this probe from clashing with handles that themselves allow writing.
  // If the missing file appears after the attribute check, CREATE_NEW fails and the newcomer is
  // neither opened nor deleted.
  HANDLE handle = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              exists ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return funcObstacleOfError(GetLastError());
  CloseHandle(handle);
  // Reached only when CREATE_NEW succeeded, so the file removed is the one made here.
  if (!exists) DeleteFileW(path);
  return SaveObstacle::None;
}

bool funcFreeBytes(const wchar_t *folder, std::uint64_t *bytes) {
  ULARGE_INTEGER available = {};
  if (!GetDiskFreeSpaceExW(folder, &available, nullptr, nullptr)) return false;
  *bytes = available.QuadPart;
  return true;
}

std::uint64_t funcFileBytes(const wchar_t *path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return 0;
  return static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// Unknown: taken as input just now, so that no question is asked on a guess.
std::uint32_t funcIdleMilliseconds() {
  LASTINPUTINFO input = {sizeof input, 0};
  if (!GetLastInputInfo(&input)) return 0;
  return GetTickCount() - input.dwTime;
}

bool funcKeysPending() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE | PM_NOYIELD) != FALSE;
}

void CALLBACK onSaveTimerProc(HWND, UINT, UINT_PTR, DWORD) { onSaveTimer(); }

// With no window the given id 0 is ignored and the system picks one, so the returned id is the
// only way to stop the timer; 0 means it was not started. Ticks are delivered through the calling
// thread's message loop.
UINT_PTR funcStartTimer(UINT periodMilliseconds) { return SetTimer(nullptr, 0, periodMilliseconds, onSaveTimerProc); }

void funcStopTimer(UINT_PTR timerId) { KillTimer(nullptr, timerId); }

void funcShowError(const wchar_t *text, const wchar_t *caption) {
  MessageBoxW(g_runtimeStructRec.nppData._nppHandle, text, caption, MB_ICONERROR);
}

const EditorPort win32EditorPort = {
    .sendMessage = funcSendMessage,
    .focusedWindow = funcFocusedWindow,
    .replaceWindowProc = funcReplaceWindowProc,
    .freezeDrawing = funcFreezeDrawing,
    .thawDrawing = funcThawDrawing,
    .statusPartWidth = funcStatusPartWidth,
    .statusTextWidth = funcStatusTextWidth,
};
const ProfilePort win32ProfilePort = {
    .readInt = funcReadProfileInt,
    .readText = funcReadProfileText,
    .writeText = funcWriteProfileText,
    .createFile = funcCreateProfileFile,
};
const SystemPort win32SystemPort = {
    .executablePath = funcExecutablePath,
    .pluginVersionString = funcPluginVersionString,
    .currentFolder = funcCurrentFolder,
    .appDataFolder = funcAppDataFolder,
    .localDateAndTime = funcLocalDateAndTime,
    .expandEnvironment = funcExpandEnvironment,
    .pathExists = funcPathExists,
    .createFolder = funcCreateFolder,
    .checkWritable = funcCheckWritable,
    .freeBytes = funcFreeBytes,
    .fileBytes = funcFileBytes,
    .idleMilliseconds = funcIdleMilliseconds,
    .keysPending = funcKeysPending,
    .startTimer = funcStartTimer,
    .stopTimer = funcStopTimer,
    .showError = funcShowError,
};

}  // namespace

// Must run before any core code calls through a port; funcAttach does this when the DLL is loaded.
void funcInstallWin32Ports() {
  g_editorPort = &win32EditorPort;
  g_profilePort = &win32ProfilePort;
  g_systemPort = &win32SystemPort;
}
