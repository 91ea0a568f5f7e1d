// SPDX-License-Identifier: MIT
#include "saveTargets.h"

#include <cwchar>

#include "ports.h"
#include "wideText.h"

namespace {

constexpr wchar_t extendedPrefix[] = L"\\\\?\\";

// Changes a to z only, so the result does not depend on the locale.
wchar_t funcUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

bool funcIsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Whether the element [begin, end) is a device name: the part before its
// first dot, without trailing blanks, matched in any case.
bool funcIsDeviceElement(const wchar_t *begin, const wchar_t *end) {
  static const wchar_t *const s_devices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  // For "nul .tar.gz" the stem ends at the first dot, loses its blank and is left as "nul", length
  // 3.
  const wchar_t *stem = begin;
  while (stem < end && *stem != L'.') ++stem;
  while (stem > begin && stem[-1] == L' ') --stem;
  const std::size_t length = static_cast<std::size_t>(stem - begin);
  for (const wchar_t *device : s_devices) {
    std::size_t i = 0;
    while (i < length && device[i] != L'\0' && funcUpper(begin[i]) == device[i]) ++i;
    // Both texts must end together: neither "CO" nor "CONS" matches CON.
    if (i == length && device[i] == L'\0') return true;
  }
  // COM and LPT with one digit 1 to 9 or a superscript 1, 2 or 3.
  if (length != 4) return false;
  // Length 4 is certain here, so begin[3] is inside the element. COM1 matches, COM0 does not, and
  // COM10 was ruled out by its length.
  const bool com = funcUpper(begin[0]) == L'C' && funcUpper(begin[1]) == L'O' && funcUpper(begin[2]) == L'M';
  const bool lpt = funcUpper(begin[0]) == L'L' && funcUpper(begin[1]) == L'P' && funcUpper(begin[2]) == L'T';
  const wchar_t digit = begin[3];
  return (com || lpt) &&
         ((digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3');
}

bool funcStartsWith(const wchar_t *text, const wchar_t *prefix) {
  return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

}  // namespace

bool funcNamesDevice(const wchar_t *path) {
  if (funcStartsWith(path, L"\\\\.\\")) return true;
  if (funcStartsWith(path, extendedPrefix)) path += std::wcslen(extendedPrefix);
  for (const wchar_t *begin = path; *begin != L'\0';) {
    const wchar_t *end = begin;
    while (*end != L'\0' && !funcIsSeparator(*end)) ++end;
    if (funcIsDeviceElement(begin, end)) return true;
    // At the end of the path begin lands on the terminator and the loop stops. Doubled separators
    // give empty elements, which match no device.
    begin = *end != L'\0' ? end + 1 : end;
  }
  return false;
}

bool funcEnsureFolder(const wchar_t *folder) {
  if (g_systemPort->pathExists(folder)) return true;
  g_systemPort->createFolder(folder);
  return g_systemPort->pathExists(folder);
}
