// SPDX-License-Identifier: MIT
#include "dialogDriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scenario.h"

namespace quilltest::tidemark {

namespace {

// 20 ms ticks: a window that has not shown after 60 s is not coming (the
// folder browser reads the whole namespace first, slowly on a busy machine).
constexpr UINT tickMilliseconds = 20;
// 3000 ticks of 20 ms make 60 s. The count restarts after each performed step, so the limit
// applies to one wait and not to the whole run.
constexpr int tickLimit = 3000;

// The state is global because a thread timer's callback receives no user data. The pointer refers
// to the caller's vector and is null outside funcDrive.
const std::vector<DriverStep> *g_arrSteps;
std::size_t g_nextStep;
int g_idleTicks;
bool g_gaveUp;

struct WindowSearch {
  HWND found;
  std::wstring seen;  // the captions of the dialogs that were there
};

BOOL CALLBACK funcCollectDialog(HWND window, LPARAM data) {
  WindowSearch &search = *reinterpret_cast<WindowSearch *>(data);
  wchar_t windowClass[16] = L"";
  GetClassNameW(window, windowClass, 16);
  // Message boxes and the folder browser use the system's dialog class too, so one test covers
  // them. TRUE keeps the enumeration going, so that seen also lists the disabled dialogs.
  if (lstrcmpW(windowClass, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  // A modal window disables its owner: the enabled dialog is the newest.
  if (IsWindowEnabled(window)) search.found = window;
  wchar_t caption[256] = L"";
  GetWindowTextW(window, caption, 256);
  search.seen += std::wstring(L" \"") + caption + L"\"";
  return TRUE;
}

HWND funcWaitingDialog(std::wstring *seen) {
  WindowSearch search = {nullptr, L""};
  EnumThreadWindows(GetCurrentThreadId(), funcCollectDialog, reinterpret_cast<LPARAM>(&search));
  if (seen != nullptr) *seen = search.seen;
  return search.found;
}

BOOL CALLBACK funcDismissDialog(HWND window, LPARAM) {
  wchar_t windowClass[16] = L"";
  GetClassNameW(window, windowClass, 16);
  if (lstrcmpW(windowClass, L"#32770") == 0) {
    // Both answers are posted because a box with only Yes and No has no Cancel to answer with.
    // Posting lets the enumeration finish before a dialog closes.
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(window, WM_COMMAND, IDNO, 0);
  }
  return TRUE;
}

// The variable must be set, which funcHoldForPicture checks first. Each byte is widened by itself,
// so the folder's path must be plain ASCII.
std::wstring funcPictureFile(const std::wstring &caption, const wchar_t *suffix) {
  const char *folder = std::getenv("TIDEMARK_PICTURE_FOLDER");
  std::wstring path(folder, folder + std::strlen(folder));
  return path + L"\\" + caption + suffix;
}

// For the pictures: announces the window's place in "<caption>.ready" and
// holds the step until "<caption>.done" exists.
bool funcHoldForPicture(HWND window, const std::wstring &caption) {
  if (std::getenv("TIDEMARK_PICTURE_FOLDER") == nullptr) return false;
  const std::wstring ready = funcPictureFile(caption, L".ready");
  // An existing file is left alone, so the place is written once per caption and not on each tick.
  if (GetFileAttributesW(ready.c_str()) == INVALID_FILE_ATTRIBUTES) {
    RECT place;
    GetWindowRect(window, &place);
    FILE *file = _wfopen(ready.c_str(), L"w");
    if (file != nullptr) {
      // A window from 100,50 to 500,350 is written as "400x300+100+50".
      std::fprintf(file, "%ldx%ld+%ld+%ld\n", place.right - place.left, place.bottom - place.top, place.left,
                   place.top);
      std::fclose(file);
    }
  }
  g_idleTicks = 0;
  return GetFileAttributesW(funcPictureFile(caption, L".done").c_str()) == INVALID_FILE_ATTRIBUTES;
}

// Performs at most one step per tick. The early returns leave g_nextStep where it is, so the next
// tick tries the same step again.
void CALLBACK funcDriverTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_arrSteps == nullptr || g_gaveUp) return;
  std::wstring seen;
  HWND window = funcWaitingDialog(&seen);
  wchar_t caption[256] = L"";
  if (window != nullptr) GetWindowTextW(window, caption, 256);
  const bool stepsLeft = g_nextStep < g_arrSteps->size();
  // After the last step no dialog may stay open for long.
  const std::wstring expected = stepsLeft ? (*g_arrSteps)[g_nextStep].caption : L"";
  if (!stepsLeft || window == nullptr || expected != caption) {
    // All steps are done and no dialog is open: the command is merely finishing, so this does not
    // count as waiting.
    if (window == nullptr && !stepsLeft) return;
    if (++g_idleTicks < tickLimit) return;
    g_gaveUp = true;
    // The two texts cannot be equal, so this check fails by design and shows both, for instance
    // dialogs shown: "Tidemark options" against a dialog "Error".
    HOST_CHECK_EQ(L"dialogs shown:" + seen, stepsLeft ? L"a dialog \"" + expected + L"\"" : L"no further dialog");
    // With a dialog still open, command would stay in its modal loop and funcDrive would not
    // return.
    EnumThreadWindows(GetCurrentThreadId(), funcDismissDialog, 0);
    return;
  }
  const DriverStep &step = (*g_arrSteps)[g_nextStep];
  if (funcHoldForPicture(window, step.caption)) return;
  if (step.ready && !step.ready(window)) {
    if (++g_idleTicks >= tickLimit) {
      g_gaveUp = true;
      HOST_CHECK_EQ(L"dialog \"" + step.caption + L"\" never became ready", L"ready");
      EnumThreadWindows(GetCurrentThreadId(), funcDismissDialog, 0);
    }
    return;
  }
  // Counted before it runs: the step may open a modal window whose loop
  // dispatches the next ticks.
  ++g_nextStep;
  g_idleTicks = 0;
  step.perform(window);
}

}  // namespace

// Blocks until command returns. The ticks need a message loop inside command, and steps must live
// until then. The globals hold one run, so a step must not call funcDrive itself.
void funcDrive(void (*command)(), const std::vector<DriverStep> &steps) {
  g_arrSteps = &steps;
  g_nextStep = 0;
  g_idleTicks = 0;
  g_gaveUp = false;
  // Without a window the timer belongs to this thread, and KillTimer needs the id returned here.
  UINT_PTR timer = SetTimer(nullptr, 0, tickMilliseconds, funcDriverTick);
  command();
  KillTimer(nullptr, timer);
  // Catches a command that returned before all its steps were performed.
  HOST_CHECK_EQ(static_cast<long long>(g_nextStep), static_cast<long long>(steps.size()));
  // KillTimer does not remove a timer message already in the queue; a late tick finds null here
  // and returns.
  g_arrSteps = nullptr;
}

bool funcIsChecked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool funcIsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::wstring funcControlText(HWND dialog, int id) {
  wchar_t text[1024] = L"";
  GetDlgItemTextW(dialog, id, text, 1024);
  return text;
}

void funcClick(HWND dialog, int id) { SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }

void funcClearBox(HWND dialog, int id) {
  SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
  SendDlgItemMessageW(dialog, id, WM_CLEAR, 0, 0);
}

// WM_CHAR passes through the edit control's own filter, so a digits-only box drops other keys.
// Setting the text directly would bypass that.
void funcType(HWND dialog, int id, const std::wstring &keys) {
  for (wchar_t key : keys) SendDlgItemMessageW(dialog, id, WM_CHAR, key, 1);
}

namespace {

struct ChildSearch {
  const wchar_t *windowClass;
  bool (*accept)(HWND);  // null accepts every child of the class
  HWND found;
};

// Returning FALSE ends the enumeration at the first match. Window class names ignore case, hence
// lstrcmpiW.
BOOL CALLBACK funcMatchChild(HWND window, LPARAM data) {
  ChildSearch &search = *reinterpret_cast<ChildSearch *>(data);
  wchar_t windowClass[64] = L"";
  GetClassNameW(window, windowClass, 64);
  if (lstrcmpiW(windowClass, search.windowClass) != 0) return TRUE;
  if (search.accept != nullptr && !search.accept(window)) return TRUE;
  search.found = window;
  return FALSE;
}

HWND funcFindChildWhere(HWND window, const wchar_t *windowClass, bool (*accept)(HWND)) {
  ChildSearch search = {windowClass, accept, nullptr};
  EnumChildWindows(window, funcMatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The type is a number in the low bits, not a flag: SS_ICON is 3, so without the mask SS_CENTER
// (1) and SS_RIGHT (2) would share bits with it.
bool funcIsIconStatic(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON; }

bool funcIsTextStatic(HWND control) { return !funcIsIconStatic(control) && GetWindowTextLengthW(control) > 0; }

}  // namespace

HWND funcFindChild(HWND window, const wchar_t *windowClass) { return funcFindChildWhere(window, windowClass, nullptr); }

std::wstring funcMessageBoxText(HWND box) {
  HWND text = funcFindChildWhere(box, L"Static", funcIsTextStatic);
  if (text == nullptr) return L"(no text)";
  // One extra character holds the terminating null. A text of 10 characters gets a buffer of 11,
  // and the resize to the returned count of 10 drops the null again.
  std::wstring content(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
  content.resize(static_cast<std::size_t>(GetWindowTextW(text, content.data(), static_cast<int>(content.size()))));
  return content;
}

HICON funcMessageBoxIcon(HWND box) {
  HWND icon = funcFindChildWhere(box, L"Static", funcIsIconStatic);
  return icon != nullptr ? reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)) : nullptr;
}

}  // namespace quilltest::tidemark
