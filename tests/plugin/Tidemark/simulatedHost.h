// SPDX-License-Identifier: MIT
// A simulated editor and system for the plug-in's core: the editor model of
// the test host answers the editor's messages, an in-memory profile store
// plays the ini files, and a scripted system answers clock, folders and
// environment. Each test starts from a fresh plug-in record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editorModel.h"
#include "hostInterface.h"
#include "saveTargets.h"

namespace quilltest::tidemark {

struct SimulatedIniSection {
  std::wstring name;
  std::vector<std::pair<std::wstring, std::wstring>> keys;
};

struct SimulatedSystem {
  std::wstring executablePath;
  std::wstring currentFolder;
  std::wstring appDataFolder;
  std::wstring internalName;
  std::wstring date;
  std::wstring time;
  std::map<std::wstring, std::wstring> environment;
  std::set<std::wstring> existingPaths;
  std::vector<std::wstring> probedPaths;
  std::vector<std::wstring> createdFolders;
  std::set<std::wstring> uncreatableFolders;  // createFolder leaves these missing
  // What checkWritable answers for a path (None for the others); the
  // editor's writes there fail too.
  std::map<std::wstring, SaveObstacle> writeObstacles;
  std::vector<std::wstring> writeChecks;  // every path asked about, in order
  // The volume's free bytes (the editor's writes that pass them fail), the
  // folders asked about, and the files' sizes (0 for the others).
  std::uint64_t freeBytes;
  std::vector<std::wstring> freeSpaceFolders;
  std::map<std::wstring, std::uint64_t> fileSizes;
  std::uint32_t idleMilliseconds;  // since the user's last input
  bool keysPending;                // keystrokes wait in the queue
  // The status bar: its first part's width and a character's width in its
  // font (0: cannot be measured).
  int statusPartWidth;
  int statusCharacterWidth;
  // "freeze <window>", "thaw <window>" (main, view 0, view 1) and
  // "activate", in order.
  std::vector<std::wstring> drawing;
  std::map<std::wstring, std::wstring> versionStrings;  // the plug-in's version block
  WNDPROC mainWindowProc;                               // the simulated main window's procedure
  UINT_PTR nextTimerId;
  std::vector<UINT> timerPeriods;
  std::vector<UINT_PTR> stoppedTimers;
  std::vector<std::wstring> errorBoxes;  // "caption: text"
  std::map<std::wstring, std::vector<SimulatedIniSection>> iniFiles;
  // Files made by createFile: they keep every character; the others, as
  // the system's ANSI profile files, keep only those of the ANSI code page
  // (here: up to U+00FF) and store "?" for the rest.
  std::set<std::wstring> unicodeIniFiles;
  std::vector<std::wstring> iniWrites;  // "key=value", in order
  // Runs before the editor answers each message (to re-enter the plug-in).
  std::function<void(UINT message)> beforeEditorAnswers;
};

extern SimulatedSystem g_simulatedStructRec;

const HWND simulatedMainWindow = reinterpret_cast<HWND>(std::uintptr_t{0x100});
const HWND simulatedMainEditing = reinterpret_cast<HWND>(std::uintptr_t{0x200});
const HWND simulatedSecondEditing = reinterpret_cast<HWND>(std::uintptr_t{0x300});
// The simulated main window's own procedure, before the plug-in replaces it.
LRESULT simulatedEditorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Installs the simulation and empties the plug-in's run-time record.
class SimulatedEditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

// The ini file's text as a profile writer lays it out.
std::wstring funcIniText(const std::wstring &file);
void funcSetIniText(const std::wstring &file, const std::wstring &text);
std::vector<std::wstring> &funcActions();

}  // namespace quilltest::tidemark
