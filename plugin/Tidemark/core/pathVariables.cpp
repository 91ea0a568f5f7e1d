// SPDX-License-Identifier: MIT
#include "pathVariables.h"

#include <cwchar>
#include <cwctype>

#include "hostInterface.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

// Working text: room for substituted values beyond a path's length.
constexpr std::size_t workingCapacity = 520;
constexpr std::size_t dateTimeCapacity = 256;

bool funcSameLetter(wchar_t left, wchar_t right) {
  return std::towlower(static_cast<std::wint_t>(left)) == std::towlower(static_cast<std::wint_t>(right));
}

// Returns the first match at or after text, or null. The inner loop also stops at the terminator,
// so a pattern cut off by the end of the text does not match and nothing beyond it is read.
wchar_t *funcFindIgnoreCase(wchar_t *text, const wchar_t *pattern, std::size_t patternLength) {
  for (; *text != L'\0'; ++text) {
    std::size_t matched = 0;
    while (matched < patternLength && text[matched] != L'\0' && funcSameLetter(text[matched], pattern[matched]))
      ++matched;
    if (matched == patternLength) return text;
  }
  return nullptr;
}

// Asks the editor for one text about the current document into answer;
// an unanswered request leaves empty text.
void funcAskEditor(UINT message, wchar_t (&answer)[pathCapacity]) {
  answer[0] = L'\0';
  g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, message, pathCapacity,
                            reinterpret_cast<LPARAM>(answer));
  // Ends the text inside the buffer even if the answer filled it completely.
  answer[pathCapacity - 1] = L'\0';
}

// The answer buffer is only scratch space, which lets the caller use one buffer for all its
// requests.
void funcReplaceFromEditor(wchar_t *working, UINT message, const wchar_t *variable, wchar_t (&answer)[pathCapacity]) {
  funcAskEditor(message, answer);
  replaceAllIgnoreCase(working, workingCapacity, variable, answer);
}

}  // namespace

wchar_t *replaceAllIgnoreCase(wchar_t *text, std::size_t capacity, const wchar_t *pattern, const wchar_t *replacement) {
  if (text == nullptr || pattern == nullptr || replacement == nullptr) return nullptr;
  std::size_t patternLength = std::wcslen(pattern);
  // An empty pattern would match everywhere, and with an empty replacement the loop below would
  // not advance.
  if (text[0] == L'\0' || patternLength == 0) return text;
  std::size_t replacementLength = std::wcslen(replacement);
  std::size_t textLength = std::wcslen(text);
  wchar_t *from = text;
  while (wchar_t *found = funcFindIgnoreCase(from, pattern, patternLength)) {
    std::size_t newLength = textLength - patternLength + replacementLength;
    // Equality is refused too, since the terminator needs a place: with a capacity of 520 the text
    // may grow to 519 characters.
    if (newLength >= capacity) {
      from = found + patternLength;  // does not fit: this occurrence stays
      continue;
    }
    wchar_t *rest = found + patternLength;
    // The tail moves before the replacement is written, because a longer replacement would
    // overwrite its start. The ranges may overlap, hence wmemmove, and the extra character carries
    // the terminator along. Replacing "$dir$" in "a$dir$b" by four characters moves "b" from index
    // 6 to 5, and the length goes from 7 to 6.
    std::wmemmove(found + replacementLength, rest, std::wcslen(rest) + 1);
    std::wmemcpy(found, replacement, replacementLength);
    textLength = newLength;
    from = found + replacementLength;  // the inserted text is not searched again
  }
  return text;
}

const wchar_t *expandPathVariables(const wchar_t *folderText) {
  static wchar_t result[pathCapacity];
  wchar_t date[dateTimeCapacity] = L"";
  wchar_t time[dateTimeCapacity] = L"";
  g_systemPort->localDateAndTime(date, time, dateTimeCapacity);

  wchar_t working[workingCapacity] = L"";
  // Appending to an empty buffer cuts a long text at 519 characters and still terminates it, which
  // wcsncpy would not do.
  std::wcsncat(working, folderText, workingCapacity - 1);
  wchar_t answer[pathCapacity];
  // Each replacement scans the whole text again, so the order matters: a "$date$" inside the
  // file's path is inserted here and expanded further down.
  funcReplaceFromEditor(working, NPPM_GETFULLCURRENTPATH, L"$fullpath$", answer);
  funcReplaceFromEditor(working, NPPM_GETCURRENTDIRECTORY, L"$dir$", answer);
  funcReplaceFromEditor(working, NPPM_GETNAMEPART, L"$name$", answer);
  funcReplaceFromEditor(working, NPPM_GETEXTPART, L"$ext$", answer);
  // Only the lower-case spelling makes the editor be asked for the word.
  if (std::wcsstr(working, L"$word$") != nullptr)
    funcReplaceFromEditor(working, NPPM_GETCURRENTWORD, L"$word$", answer);
  funcReplaceFromEditor(working, NPPM_GETNPPDIRECTORY, L"$nppdir$", answer);

  wchar_t pluginsFolder[pathCapacity] = L"";
  g_systemPort->executablePath(pluginsFolder, pathCapacity);
  funcRemoveFileSpec(pluginsFolder);
  // The same buffer is extended twice, so $pdir$ has to be replaced before "config" is appended
  // for $cdir$. If an append fails, the variables that depend on it stay in the text as they are.
  if (funcAppendPath(pluginsFolder, pathCapacity, L"Plugins")) {
    replaceAllIgnoreCase(working, workingCapacity, L"$pdir$", pluginsFolder);
    if (funcAppendPath(pluginsFolder, pathCapacity, L"config"))
      replaceAllIgnoreCase(working, workingCapacity, L"$cdir$", pluginsFolder);
  }

  // Clears the editor's last answer so that it cannot be taken for the current folder.
  answer[0] = L'\0';
  g_systemPort->currentFolder(answer, pathCapacity);
  replaceAllIgnoreCase(working, workingCapacity, L"$wdir$", answer);
  replaceAllIgnoreCase(working, workingCapacity, L"$date$", date);
  replaceAllIgnoreCase(working, workingCapacity, L"$time$", time);

  // Runs last, so %NAME% references within substituted values are expanded as well. The working
  // text may be longer than a path; only the final result has to fit into 260 characters.
  if (!g_systemPort->expandEnvironment(working, result, pathCapacity)) return nullptr;
  return result;
}
