// SPDX-License-Identifier: MIT
// Bounded wide-text and path operations. None writes past its buffer; those
// that return bool leave the buffer unchanged and return false when the whole
// result would not fit (capacity counts the terminator).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cwchar>

inline bool funcCopyText(wchar_t *buffer, std::size_t capacity, const wchar_t *text) {
  std::size_t length = std::wcslen(text);
  if (length >= capacity) return false;
  std::wmemmove(buffer, text, length + 1);
  return true;
}

inline bool funcAppendText(wchar_t *buffer, std::size_t capacity, const wchar_t *text) {
  std::size_t used = std::wcslen(buffer);
  std::size_t length = std::wcslen(text);
  if (used + length >= capacity) return false;
  std::wmemcpy(buffer + used, text, length + 1);
  return true;
}

// Decimal digits of value, as "%u" writes them.
inline void funcFormatUnsigned(std::uint32_t value, wchar_t (&digits)[12]) {
  wchar_t reversed[12];
  std::size_t count = 0;
  do {
    reversed[count++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  digits[count] = L'\0';
}

// A named document's path holds a drive colon or a backslash; a new
// document is reported by its bare title.
inline bool funcIsNamedPath(const wchar_t *path) { return std::wcspbrk(path, L":\\") != nullptr; }

// The extension of the last path element with its dot, or the terminator:
// a blank or backslash after a dot ends the candidate.
inline wchar_t *funcFindExtension(wchar_t *path) {
  wchar_t *lastDot = nullptr;
  for (; *path != L'\0'; ++path) {
    if (*path == L'\\' || *path == L' ')
      lastDot = nullptr;
    else if (*path == L'.')
      lastDot = path;
  }
  return lastDot != nullptr ? lastDot : path;
}

inline void funcRemoveExtension(wchar_t *path) { *funcFindExtension(path) = L'\0'; }

// Adds the extension when the last element has none.
inline bool funcAddExtension(wchar_t *path, std::size_t capacity, const wchar_t *extension) {
  if (*funcFindExtension(path) != L'\0') return true;
  return funcAppendText(path, capacity, extension);
}

// Drops the last path element and its backslash; a root ("C:\", "\") stays.
inline void funcRemoveFileSpec(wchar_t *path) {
  wchar_t *lastSlash = std::wcsrchr(path, L'\\');
  if (lastSlash == nullptr) {
    bool drive = path[0] != L'\0' && path[1] == L':';
    path[drive ? 2 : 0] = L'\0';
  } else if (lastSlash == path || (lastSlash == path + 2 && path[1] == L':')) {
    lastSlash[1] = L'\0';
  } else {
    *lastSlash = L'\0';
  }
}

// Joins element to path with exactly one backslash.
inline bool funcAppendPath(wchar_t *path, std::size_t capacity, const wchar_t *element) {
  while (*element == L'\\') ++element;
  if (*element == L'\0') return true;
  std::size_t used = std::wcslen(path);
  bool needSlash = used > 0 && path[used - 1] != L'\\';
  std::size_t length = std::wcslen(element);
  if (used + (needSlash ? 1 : 0) + length >= capacity) return false;
  if (needSlash) path[used++] = L'\\';
  std::wmemcpy(path + used, element, length + 1);
  return true;
}
