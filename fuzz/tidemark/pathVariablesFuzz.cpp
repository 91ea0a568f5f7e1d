// SPDX-License-Identifier: MIT
// The plug-in's folder expansion with arbitrary texts and host answers:
// expandPathVariables never writes past its buffers and leaves a text
// without variables as it is; replaceAllIgnoreCase matches a plain
// replace-all on strings, within the buffer's capacity.
//
// Input (UTF-16LE texts cut at 0 units): the folder text, then text,
// pattern and replacement for replaceAllIgnoreCase and a text whose length
// gives the buffer's capacity, then the host's answers (fuzzHost.h).
#include <stdint.h>

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "fuzzHost.h"
#include "hostTypes.h"
#include "pathVariables.h"

namespace {

enum { FOLDER_TEXT, REPLACE_TEXT, PATTERN, REPLACEMENT, CAPACITY, FIRST_ANSWER };

size_t funcFind(const std::wstring &text, const std::wstring &pattern, size_t from) {
  for (size_t at = from; at + pattern.size() <= text.size(); at++) {
    size_t i = 0;
    while (i < pattern.size() &&
           std::towlower(static_cast<std::wint_t>(text[at + i])) == std::towlower(static_cast<std::wint_t>(pattern[i])))
      i++;
    if (i == pattern.size()) return at;
  }
  return std::wstring::npos;
}

// Every occurrence replaced from left to right, the inserted text skipped;
// one that would not fit in capacity stays.
std::wstring funcReplaceAll(std::wstring text, const std::wstring &pattern, const std::wstring &replacement,
                            size_t capacity) {
  if (text.empty() || pattern.empty()) return text;
  for (size_t at = 0; (at = funcFind(text, pattern, at)) != std::wstring::npos;) {
    if (text.size() - pattern.size() + replacement.size() >= capacity) {
      at += pattern.size();
      continue;
    }
    text.replace(at, pattern.size(), replacement);
    at += replacement.size();
  }
  return text;
}

void funcCheckReplaceAll(const FuzzTexts &texts) {
  const size_t capacity = 1 + texts.text(CAPACITY).size() % 600;
  std::vector<wchar_t> buffer(capacity);
  std::wstring text = texts.text(REPLACE_TEXT).substr(0, capacity - 1);
  std::wmemcpy(buffer.data(), text.c_str(), text.size() + 1);
  const std::wstring &pattern = texts.text(PATTERN);
  const std::wstring &replacement = texts.text(REPLACEMENT);
  if (replaceAllIgnoreCase(buffer.data(), capacity, pattern.c_str(), replacement.c_str()) != buffer.data())
    __builtin_trap();
  funcCheckTerminated(buffer.data(), capacity);
  if (funcReplaceAll(text, pattern, replacement, capacity) != buffer.data()) __builtin_trap();
}

void funcCheckExpansion(const FuzzTexts &texts) {
  const std::wstring &folder = texts.text(FOLDER_TEXT);
  const wchar_t *result = expandPathVariables(folder.c_str());
  if (result == nullptr) return;
  funcCheckTerminated(result, pathCapacity);
  const bool plain = folder.find_first_of(L"$%") == std::wstring::npos;
  if (plain && folder.size() < pathCapacity && folder != result) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzTexts texts = funcSplitFuzzInput(data, size);
  funcInstallFuzzHost(texts, FIRST_ANSWER);
  funcCheckReplaceAll(texts);
  funcCheckExpansion(texts);
  return 0;
}
