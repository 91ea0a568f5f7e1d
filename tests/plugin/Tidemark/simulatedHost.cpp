// SPDX-License-Identifier: MIT
#include "simulatedHost.h"

#include <cwchar>
#include <cwctype>

#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace quilltest::tidemark {

// Plays the editor, the ini-file functions and the system behind three port tables, so that
// plug-in code runs against memory alone. SetUp resets the shared state and points the global
// ports at the tables; calls through them then take their answers from g_simulatedStructRec or the
// editor model, and many also log what was asked for the test to check. funcSetIniText and
// funcIniText turn text into a simulated ini file and back. Since the state is global and SetUp
// replaces it, a test sets its own values after SetUp.
SimulatedSystem g_simulatedStructRec;

namespace {

// Ini sections, ini keys and environment names ignore case on Windows. The sizes are compared
// first so that one index is valid in both strings.
bool funcSameKey(const std::wstring &left, const std::wstring &right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i)
    if (std::towlower(static_cast<std::wint_t>(left[i])) != std::towlower(static_cast<std::wint_t>(right[i])))
      return false;
  return true;
}

// Gives null when the file, the section or the key is missing. The pointer leads into the stored
// entry, so it must be used before the file changes.
const std::wstring *funcFindIniValue(const wchar_t *section, const wchar_t *key, const wchar_t *file) {
  auto found = g_simulatedStructRec.iniFiles.find(file);
  if (found == g_simulatedStructRec.iniFiles.end()) return nullptr;
  for (const SimulatedIniSection &candidate : found->second) {
    if (!funcSameKey(candidate.name, section)) continue;
    for (const auto &entry : candidate.keys)
      if (funcSameKey(entry.first, key)) return &entry.second;
  }
  return nullptr;
}

// An empty text counts as no answer, so a test makes a system query fail by leaving its field
// empty. The buffer needs room for at least the terminator.
bool funcAnswerText(const std::wstring &text, wchar_t *buffer, std::size_t capacity) {
  buffer[0] = L'\0';
  return funcCopyText(buffer, capacity, text.c_str()) && !text.empty();
}

LRESULT funcSimulatedSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The hook runs before the model answers, so a test can change the state in the middle of a
  // plug-in call.
  if (g_simulatedStructRec.beforeEditorAnswers) g_simulatedStructRec.beforeEditorAnswers(message);
  // Logged in the same list as freezing and thawing, which lets a test check their order.
  if (message == NPPM_ACTIVATEDOC) g_simulatedStructRec.drawing.push_back(L"activate");
  LRESULT result = 0;
  funcAnswerEditorMessage(window, message, wParam, lParam, &result);
  return result;
}

HWND funcSimulatedFocus() { return g_editorModelStructRec.focus; }

// Hands back the previous procedure, so that the caller can forward to it or restore it later; a
// window other than the main one gives null and changes nothing.
WNDPROC funcReplaceWindowProc(HWND window, WNDPROC procedure) {
  if (window != simulatedMainWindow) return nullptr;
  WNDPROC previous = g_simulatedStructRec.mainWindowProc;
  g_simulatedStructRec.mainWindowProc = procedure;
  return previous;
}

std::wstring funcWindowName(HWND window) {
  if (window == simulatedMainWindow) return L"main";
  return window == simulatedSecondEditing ? L"view 1" : L"view 0";
}

void funcFreezeDrawing(HWND window) { g_simulatedStructRec.drawing.push_back(L"freeze " + funcWindowName(window)); }
void funcThawDrawing(HWND window) { g_simulatedStructRec.drawing.push_back(L"thaw " + funcWindowName(window)); }
int funcStatusPartWidth(HWND, int) { return g_simulatedStructRec.statusPartWidth; }

// A fixed width per character keeps results independent of fonts: at the 6 from SetUp, ten
// characters measure 60.
int funcStatusTextWidth(HWND, const wchar_t *text) {
  return static_cast<int>(std::wcslen(text)) * g_simulatedStructRec.statusCharacterWidth;
}

UINT funcReadInt(const wchar_t *section, const wchar_t *key, int defaultValue, const wchar_t *file) {
  const std::wstring *value = funcFindIniValue(section, key, file);
  if (value == nullptr) return static_cast<UINT>(defaultValue);
  // Text without a leading number reads as 0, and a negative one wraps: a stored -1 comes back as
  // 4294967295.
  return static_cast<UINT>(std::wcstol(value->c_str(), nullptr, 10));
}

void funcReadText(const wchar_t *section, const wchar_t *key, const wchar_t *defaultText, wchar_t *buffer,
                  std::size_t capacity, const wchar_t *file) {
  const std::wstring *value = funcFindIniValue(section, key, file);
  // The default stands in only for a missing key; a key stored with an empty value reads as empty.
  std::wstring text = value != nullptr ? *value : std::wstring(defaultText);
  // Cut so that the terminator still fits: a capacity of 4 keeps abc of abcdef. The capacity must
  // be at least 1.
  text = text.substr(0, capacity - 1);
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
}

// As the system's writer: nothing is written into a folder that does not exist.
void funcWriteText(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file) {
  const std::wstring path = file;
  // The folder is what precedes the last backslash. It must be in existingPaths, which a test or
  // funcCreateFolder fills.
  if (g_simulatedStructRec.existingPaths.count(path.substr(0, path.rfind(L'\\'))) == 0) return;
  std::wstring stored = text;
  // A file without the Unicode mark stores characters up to 0xFF only: U+00FC stays, U+65E5
  // becomes a question mark.
  if (g_simulatedStructRec.unicodeIniFiles.count(path) == 0)
    for (wchar_t &c : stored)
      if (c > 0xFF) c = L'?';
  // Logged after the folder check and the replacement, so iniWrites holds just the writes that
  // took effect, with the text as stored.
  g_simulatedStructRec.iniWrites.push_back(std::wstring(key) + L"=" + stored);
  std::vector<SimulatedIniSection> &sections = g_simulatedStructRec.iniFiles[file];
  SimulatedIniSection *target = nullptr;
  for (SimulatedIniSection &candidate : sections)
    if (funcSameKey(candidate.name, section)) target = &candidate;
  if (target == nullptr) {
    sections.push_back(SimulatedIniSection{section, {}});
    // Taken after push_back, which may move the sections in memory.
    target = &sections.back();
  }
  // A known key changes in place and keeps its position; a new one goes to the end of its section.
  for (auto &entry : target->keys) {
    if (funcSameKey(entry.first, key)) {
      entry.second = stored;
      return;
    }
  }
  target->keys.emplace_back(key, stored);
}

void funcCreateFile(const wchar_t *file) {
  SimulatedSystem &system = g_simulatedStructRec;
  // A file that is already there keeps its content and its encoding; only one made here gets the
  // Unicode mark.
  if (system.iniFiles.count(file) != 0) return;
  // Indexing alone inserts the file, with no sections.
  system.iniFiles[file];
  system.unicodeIniFiles.insert(file);
}

bool funcExecutablePath(wchar_t *buffer, std::size_t capacity) {
  return funcAnswerText(g_simulatedStructRec.executablePath, buffer, capacity);
}

bool funcPluginVersionString(const wchar_t *key, wchar_t *buffer, std::size_t capacity) {
  const SimulatedSystem &system = g_simulatedStructRec;
  if (std::wstring(key) == L"InternalName") return funcAnswerText(system.internalName, buffer, capacity);
  auto found = system.versionStrings.find(key);
  return funcAnswerText(found != system.versionStrings.end() ? found->second : L"", buffer, capacity);
}

bool funcCurrentFolder(wchar_t *buffer, std::size_t capacity) {
  return funcAnswerText(g_simulatedStructRec.currentFolder, buffer, capacity);
}

bool funcAppDataFolder(wchar_t *buffer, std::size_t capacity) {
  return funcAnswerText(g_simulatedStructRec.appDataFolder, buffer, capacity);
}

void funcLocalDateAndTime(wchar_t *date, wchar_t *time, std::size_t capacity) {
  funcAnswerText(g_simulatedStructRec.date, date, capacity);
  funcAnswerText(g_simulatedStructRec.time, time, capacity);
}

// %NAME% of a known variable is replaced (names ignore case); the rest is copied.
bool funcExpandEnvironment(const wchar_t *text, wchar_t *result, std::size_t capacity) {
  std::wstring source = text, expanded;
  std::size_t position = 0;
  while (position < source.size()) {
    std::size_t open = source.find(L'%', position);
    // Without an opening percent sign the closing one is missing too, so the next test covers both
    // cases and copies the rest as it stands.
    std::size_t close = open == std::wstring::npos ? open : source.find(L'%', open + 1);
    if (close == std::wstring::npos) {
      expanded += source.substr(position);
      break;
    }
    std::wstring name = source.substr(open + 1, close - open - 1);
    const std::wstring *value = nullptr;
    for (const auto &entry : g_simulatedStructRec.environment)
      if (funcSameKey(entry.first, name)) value = &entry.second;
    expanded += source.substr(position, open - position);
    if (value != nullptr) {
      expanded += *value;
      position = close + 1;
    } else {
      expanded += L'%' + name;
      // The closing percent sign is not consumed, since it may open the next name: with X unknown,
      // %X%TEMP% becomes %XC:\Temp.
      position = close;
    }
  }
  // funcAnswerText reports false for empty text, but an expansion to nothing is a success here.
  return funcAnswerText(expanded, result, capacity) || expanded.empty();
}

bool funcPathExists(const wchar_t *path) {
  g_simulatedStructRec.probedPaths.push_back(path);
  // Simulated ini files exist without being listed in existingPaths.
  return g_simulatedStructRec.existingPaths.count(path) != 0 || g_simulatedStructRec.iniFiles.count(path) != 0;
}

void funcCreateFolder(const wchar_t *path) {
  g_simulatedStructRec.createdFolders.push_back(path);
  // The attempt is logged either way. A folder listed as uncreatable stays missing, so later
  // writes of ini keys into it are dropped.
  if (g_simulatedStructRec.uncreatableFolders.count(path) == 0) g_simulatedStructRec.existingPaths.insert(path);
}

SaveObstacle funcCheckWritable(const wchar_t *path) {
  SimulatedSystem &system = g_simulatedStructRec;
  system.writeChecks.push_back(path);
  auto found = system.writeObstacles.find(path);
  return found != system.writeObstacles.end() ? found->second : SaveObstacle::None;
}

// The same figure answers for whatever folder is asked about, and the query succeeds each time.
bool funcFreeBytes(const wchar_t *folder, std::uint64_t *bytes) {
  g_simulatedStructRec.freeSpaceFolders.push_back(folder);
  *bytes = g_simulatedStructRec.freeBytes;
  return true;
}

std::uint64_t funcFileBytes(const wchar_t *path) {
  auto found = g_simulatedStructRec.fileSizes.find(path);
  return found != g_simulatedStructRec.fileSizes.end() ? found->second : 0;
}

std::uint32_t funcIdleMilliseconds() { return g_simulatedStructRec.idleMilliseconds; }
bool funcKeysPending() { return g_simulatedStructRec.keysPending; }

// The editor's write: refused where the system answers an obstacle or the
// volume has no room for the bytes (beyond those of the file replaced).
bool funcWriteSimulatedFile(const std::wstring &path, const std::string &text) {
  const SimulatedSystem &system = g_simulatedStructRec;
  const std::uint64_t own = funcFileBytes(path.c_str());
  // The first comparison keeps the sum from wrapping: UINT64_MAX free bytes plus 100 of the old
  // file would come to 99. Otherwise, with 10 bytes free and an old file of 5, up to 15 bytes fit.
  return system.writeObstacles.count(path) == 0 &&
         (system.freeBytes >= UINT64_MAX - own || text.size() <= system.freeBytes + own);
}

// Only the period is recorded. The identifier stays the same from call to call unless a test
// changes nextTimerId.
UINT_PTR funcStartTimer(UINT period) {
  g_simulatedStructRec.timerPeriods.push_back(period);
  return g_simulatedStructRec.nextTimerId;
}

void funcStopTimer(UINT_PTR timerId) { g_simulatedStructRec.stoppedTimers.push_back(timerId); }

// Recorded as caption, colon and text, because a real message box would halt the test run.
void funcShowError(const wchar_t *text, const wchar_t *caption) {
  g_simulatedStructRec.errorBoxes.push_back(std::wstring(caption) + L": " + text);
}

// Designated initializers must follow the order in which the port declares its fields.
const EditorPort simulatedEditorPort = {
    .sendMessage = funcSimulatedSend,
    .focusedWindow = funcSimulatedFocus,
    .replaceWindowProc = funcReplaceWindowProc,
    .freezeDrawing = funcFreezeDrawing,
    .thawDrawing = funcThawDrawing,
    .statusPartWidth = funcStatusPartWidth,
    .statusTextWidth = funcStatusTextWidth,
};
const ProfilePort simulatedProfilePort = {
    .readInt = funcReadInt,
    .readText = funcReadText,
    .writeText = funcWriteText,
    .createFile = funcCreateFile,
};
const SystemPort simulatedSystemPort = {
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

// The main window's procedure at the start of each test, a known value to compare with after the
// plug-in has replaced and restored it.
LRESULT simulatedEditorWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

void SimulatedEditorTest::SetUp() {
  // A fresh runtime also forgets the settings path found earlier, so a test may call SetUp again
  // to start over halfway.
  g_runtimeStructRec = PluginRuntime();
  g_runtimeStructRec.nppData = NppData{simulatedMainWindow, simulatedMainEditing, simulatedSecondEditing};
  funcResetEditorModel(simulatedMainWindow, simulatedMainEditing, simulatedSecondEditing, funcWriteSimulatedFile);
  g_editorModelStructRec.programFolder = L"C:\\Program Files\\Notepad++";
  SimulatedSystem &system = g_simulatedStructRec;
  // Drops the logs, files and hook of the previous test before the defaults below are filled in.
  system = SimulatedSystem();
  system.executablePath = L"C:\\Program Files\\Notepad++\\notepad++.exe";
  system.currentFolder = L"C:\\Work";
  system.appDataFolder = L"C:\\Users\\ann\\AppData\\Roaming";
  system.internalName = L"Tidemark";
  system.date = L"20240131";
  system.time = L"093005";
  system.environment[L"TEMP"] = L"C:\\Temp";
  system.nextTimerId = 7;
  // Room without limit, so that writes fail for lack of space only where a test lowers this.
  system.freeBytes = UINT64_MAX;
  system.idleMilliseconds = 60000;
  system.statusPartWidth = firstStartPartWidth;
  system.statusCharacterWidth = 6;
  system.mainWindowProc = simulatedEditorWindowProc;
  g_editorPort = &simulatedEditorPort;
  g_profilePort = &simulatedProfilePort;
  g_systemPort = &simulatedSystemPort;
}

std::wstring funcIniText(const std::wstring &file) {
  std::wstring text;
  auto found = g_simulatedStructRec.iniFiles.find(file);
  // A missing file and one without sections both give empty text.
  if (found == g_simulatedStructRec.iniFiles.end()) return text;
  for (const SimulatedIniSection &section : found->second) {
    text += L"[" + section.name + L"]\n";
    for (const auto &entry : section.keys) text += entry.first + L"=" + entry.second + L"\n";
  }
  return text;
}

// Replaces the whole content but sets no Unicode mark, so a file first made here behaves as ANSI.
void funcSetIniText(const std::wstring &file, const std::wstring &text) {
  std::vector<SimulatedIniSection> &sections = g_simulatedStructRec.iniFiles[file];
  sections.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(L'\n', start);
    // The last line may lack its line break.
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() > 1 && line.front() == L'[' && line.back() == L']') {
      sections.push_back(SimulatedIniSection{line.substr(1, line.size() - 2), {}});
    } else if (!sections.empty() && line.find(L'=') != std::wstring::npos) {
      // Split at the first equals sign, so a=b=c gives the key a and the value b=c. Lines before
      // the first section, or without an equals sign, are dropped.
      std::size_t equals = line.find(L'=');
      sections.back().keys.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
  }
}

// A reference to the model's own list, so clearing it here clears it there.
std::vector<std::wstring> &funcActions() { return g_editorModelStructRec.actions; }

}  // namespace quilltest::tidemark
