// SPDX-License-Identifier: MIT
// Drives the plug-in's modal windows without a person: a thread timer of the
// host, dispatched by whatever modal loop runs, finds the window that is
// waiting for input and performs the next step on it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace quilltest::tidemark {

struct DriverStep {
  std::wstring caption;                       // the caption of the window the step waits for
  std::function<void(HWND)> perform;          // may open a further modal window
  std::function<bool(HWND)> ready = nullptr;  // asked each tick before perform; none: at once
};

// Runs command (a menu command that shows modal windows) while the steps are
// performed in order, each on the enabled dialog window of this thread with
// its caption. A step that waits in vain ends every open dialog and fails.
// With TIDEMARK_PICTURE_FOLDER set, the driver pauses at each window (see
// scripts/takeTidemarkPictures.sh).
void funcDrive(void (*command)(), const std::vector<DriverStep> &steps);

// Controls of a dialog.
bool funcIsChecked(HWND dialog, int id);
bool funcIsEnabled(HWND dialog, int id);
std::wstring funcControlText(HWND dialog, int id);
void funcClick(HWND dialog, int id);                           // BM_CLICK, as a mouse click does
void funcClearBox(HWND dialog, int id);                        // select all, delete
void funcType(HWND dialog, int id, const std::wstring &keys);  // one WM_CHAR per key
HWND funcFindChild(HWND window, const wchar_t *windowClass);   // first descendant of that class
// A message box's text and the icon it shows.
std::wstring funcMessageBoxText(HWND box);
HICON funcMessageBoxIcon(HWND box);

}  // namespace quilltest::tidemark
