// SPDX-License-Identifier: MIT
#include "fuzzHost.h"

#include <cwchar>
#include <map>

#include "hostInterface.h"
#include "pluginRuntime.h"
#include "ports.h"

namespace {

// Replaced as a whole by funcInstallFuzzHost; the index into it is a FuzzAnswer, so the order of
// that enum fixes which text of the input gives which answer.
std::vector<std::wstring> g_answers;
// Keyed by key name alone: the section and file that the port functions receive play no part in
// the lookup. It outlives funcInstallFuzzHost, so keys set before the host is installed are still
// there afterwards.
std::map<std::wstring, std::wstring> g_profile;

// An input with fewer texts than answers gives empty text for the rest. The static empty string
// lets the function return a reference in that case too.
const std::wstring &funcAnswer(FuzzAnswer which) {
  static const std::wstring empty;
  return static_cast<size_t>(which) < g_answers.size() ? g_answers[which] : empty;
}

// The editor copies its answer into buffer: whole and terminated when it
// fits, otherwise capacity units with no terminator.
void funcFillFromEditor(FuzzAnswer which, wchar_t *buffer, size_t capacity) {
  const std::wstring &text = funcAnswer(which);
  // With capacity 4, "abc" is copied and gets its NUL at index 3, while "abcd" fills all four
  // units and gets none. The caller has to cope with the second case.
  size_t count = text.size() < capacity ? text.size() : capacity;
  std::wmemcpy(buffer, text.data(), count);
  if (count < capacity) buffer[count] = L'\0';
}

// The system port's contract (kept by the Win32 layer): the whole answer,
// terminated, or empty text and false when there is none or it does not fit.
bool funcFill(FuzzAnswer which, wchar_t *buffer, size_t capacity) {
  const std::wstring &text = funcAnswer(which);
  // The terminator needs a unit of its own, so a text as long as capacity is already refused:
  // capacity 4 takes at most 3 units. Both outcomes write to buffer, so capacity must be at least
  // 1.
  if (text.empty() || text.size() >= capacity) {
    buffer[0] = L'\0';
    return false;
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

LRESULT funcSend(HWND, UINT message, WPARAM capacity, LPARAM buffer) {
  static const std::map<UINT, FuzzAnswer> textMessages = {{NPPM_GETFULLCURRENTPATH, ANSWER_FULL_PATH},
                                                          {NPPM_GETCURRENTDIRECTORY, ANSWER_DIRECTORY},
                                                          {NPPM_GETNAMEPART, ANSWER_NAME_PART},
                                                          {NPPM_GETEXTPART, ANSWER_EXT_PART},
                                                          {NPPM_GETCURRENTWORD, ANSWER_CURRENT_WORD},
                                                          {NPPM_GETNPPDIRECTORY, ANSWER_NPP_DIRECTORY},
                                                          {NPPM_GETPLUGINSCONFIGDIR, ANSWER_CONFIG_DIRECTORY}};
  // A message outside the table returns 0 and leaves the buffer alone, which also keeps the cast
  // below from touching an LPARAM that is no buffer.
  auto found = textMessages.find(message);
  if (found == textMessages.end()) return 0;
  funcFillFromEditor(found->second, reinterpret_cast<wchar_t *>(buffer), capacity);
  return 1;
}

HWND funcFocus() { return nullptr; }

UINT funcReadInt(const wchar_t *, const wchar_t *key, int defaultValue, const wchar_t *file) {
  // The file name is not used for the lookup, but checking it here traps when the core passes a
  // path without a terminator.
  funcCheckTerminated(file, pathCapacity);
  auto found = g_profile.find(key);
  if (found == g_profile.end()) return static_cast<UINT>(defaultValue);
  // Text after the digits is ignored and a value without digits reads as 0, not as defaultValue,
  // which serves absent keys only. The cast wraps negative numbers: "-1" becomes the largest UINT.
  return static_cast<UINT>(std::wcstol(found->second.c_str(), nullptr, 10));
}

void funcReadText(const wchar_t *, const wchar_t *key, const wchar_t *defaultText, wchar_t *buffer, size_t capacity,
                  const wchar_t *file) {
  funcCheckTerminated(file, pathCapacity);
  auto found = g_profile.find(key);
  std::wstring text = found != g_profile.end() ? found->second : std::wstring(defaultText);
  // Cuts a long value instead of refusing it: with capacity 4, "abcdef" arrives as "abc". The cut
  // leaves room for the terminator copied below; capacity must not be 0, or the subtraction wraps.
  text = text.substr(0, capacity - 1);
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
}

void funcWriteText(const wchar_t *, const wchar_t *key, const wchar_t *text, const wchar_t *file) {
  funcCheckTerminated(file, pathCapacity);
  // Later reads see this value, which is what lets a harness save the settings, load them again
  // and compare.
  g_profile[key] = text;
}

void funcCreateFile(const wchar_t *file) { funcCheckTerminated(file, pathCapacity); }

bool funcExecutablePath(wchar_t *buffer, size_t capacity) { return funcFill(ANSWER_EXECUTABLE, buffer, capacity); }
bool funcCurrentFolder(wchar_t *buffer, size_t capacity) { return funcFill(ANSWER_CURRENT_FOLDER, buffer, capacity); }
bool funcAppDataFolder(wchar_t *buffer, size_t capacity) { return funcFill(ANSWER_APP_DATA, buffer, capacity); }

bool funcVersionString(const wchar_t *key, wchar_t *buffer, size_t capacity) {
  // For other keys the buffer stays untouched, unlike a failed funcFill, which empties it.
  if (std::wcscmp(key, L"InternalName") != 0) return false;
  return funcFill(ANSWER_INTERNAL_NAME, buffer, capacity);
}

void funcDateAndTime(wchar_t *date, wchar_t *time, size_t capacity) {
  // The two are filled independently, so either may end up empty while the other holds text; the
  // results are dropped because the empty text already tells.
  funcFill(ANSWER_DATE, date, capacity);
  funcFill(ANSWER_TIME, time, capacity);
}

// %TEMP% is the one variable; false when the result does not fit.
bool funcExpandEnvironment(const wchar_t *text, wchar_t *result, size_t capacity) {
  std::wstring expanded = text;
  for (size_t at = 0; (at = expanded.find(L"%TEMP%", at)) != std::wstring::npos;) {
    expanded.replace(at, 6, funcAnswer(ANSWER_TEMP_VARIABLE));
    // Continues behind the inserted text. An answer that itself contains %TEMP% would otherwise be
    // found again and again, and the loop would not end.
    at += funcAnswer(ANSWER_TEMP_VARIABLE).size();
  }
  // On failure result is left unwritten, so the caller may not read it.
  if (expanded.size() >= capacity) return false;
  std::wmemcpy(result, expanded.c_str(), expanded.size() + 1);
  return true;
}

bool funcPathExists(const wchar_t *path) {
  funcCheckTerminated(path, pathCapacity);
  // An exact comparison, upper and lower case distinct. With no answer in the input, only the
  // empty path exists.
  return funcAnswer(ANSWER_EXISTING_PATH) == path;
}

void funcCreateFolder(const wchar_t *path) { funcCheckTerminated(path, pathCapacity); }

SaveObstacle funcCheckWritable(const wchar_t *path) {
  funcCheckTerminated(path, pathCapacity);
  // Uses the same answer as funcPathExists, so the one path that exists is also the one that
  // cannot be written.
  return funcAnswer(ANSWER_EXISTING_PATH) == path ? SaveObstacle::InUse : SaveObstacle::None;
}

// The volume has room for a short text only.
bool funcFreeBytes(const wchar_t *folder, std::uint64_t *bytes) {
  funcCheckTerminated(folder, pathCapacity);
  *bytes = 100000;
  return true;
}

std::uint64_t funcFileBytes(const wchar_t *path) {
  funcCheckTerminated(path, pathCapacity);
  return 0;
}

std::uint32_t funcIdleMilliseconds() { return 0; }
bool funcKeysPending() { return false; }
// Not 0, because SetTimer reports failure with 0.
UINT_PTR funcStartTimer(UINT) { return 1; }
void funcStopTimer(UINT_PTR) {}
void funcShowError(const wchar_t *, const wchar_t *) {}

WNDPROC funcReplaceWindowProc(HWND, WNDPROC) { return nullptr; }
void funcDrawing(HWND) {}
int funcPartWidth(HWND, int) { return firstStartPartWidth; }

int funcTextWidth(HWND, const wchar_t *text) {
  funcCheckTerminated(text, messageCapacity);
  return 0;
}

// The global port pointers keep the addresses of these three tables, so they must live as long as
// the program.
const EditorPort kEditor = {
    .sendMessage = funcSend,
    .focusedWindow = funcFocus,
    .replaceWindowProc = funcReplaceWindowProc,
    .freezeDrawing = funcDrawing,
    .thawDrawing = funcDrawing,
    .statusPartWidth = funcPartWidth,
    .statusTextWidth = funcTextWidth,
};
const ProfilePort kProfile = {
    .readInt = funcReadInt,
    .readText = funcReadText,
    .writeText = funcWriteText,
    .createFile = funcCreateFile,
};
const SystemPort kSystem = {
    .executablePath = funcExecutablePath,
    .pluginVersionString = funcVersionString,
    .currentFolder = funcCurrentFolder,
    .appDataFolder = funcAppDataFolder,
    .localDateAndTime = funcDateAndTime,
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

const std::wstring &FuzzTexts::text(size_t i) const {
  static const std::wstring empty;
  return i < texts.size() ? texts[i] : empty;
}

FuzzTexts funcSplitFuzzInput(const uint8_t *data, size_t size) {
  FuzzTexts result;
  // Starts with one text so that back() is valid from the first unit on; empty input therefore
  // gives a single empty text.
  result.texts.emplace_back();
  // Written as i + 1 < size because size - 1 would wrap for empty input. An odd last byte is
  // dropped. The bytes 61 00 00 00 62 00 give the texts "a" and "b".
  for (size_t i = 0; i + 1 < size; i += 2) {
    wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
    if (unit == 0)
      result.texts.emplace_back();
    else
      result.texts.back().push_back(unit);
  }
  return result;
}

void funcInstallFuzzHost(const FuzzTexts &texts, size_t firstAnswer) {
  // The clamp keeps the start within the vector: a firstAnswer beyond the last text gives an empty
  // range, and so empty answers. The texts are copied, so the caller's may go away.
  g_answers.assign(texts.texts.begin() + static_cast<std::ptrdiff_t>(std::min(firstAnswer, texts.texts.size())),
                   texts.texts.end());
  // Many inputs run in one process; without this reset, state left by one input would change the
  // result of the next.
  g_runtimeStructRec = PluginRuntime{};
  g_editorPort = &kEditor;
  g_profilePort = &kProfile;
  g_systemPort = &kSystem;
}

void funcSetProfileKey(const std::wstring &key, const std::wstring &value) { g_profile[key] = value; }
void funcClearProfile() { g_profile.clear(); }

void funcCheckTerminated(const wchar_t *text, size_t capacity) {
  // Trapping ends the process, which makes the fuzzer keep the input as a failing one.
  if (std::wmemchr(text, L'\0', capacity) == nullptr) __builtin_trap();
}
