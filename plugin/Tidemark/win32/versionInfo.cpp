// SPDX-License-Identifier: MIT
#include "versionInfo.h"

#include <cstdlib>
#include <cwchar>

#include "hostTypes.h"
#include "pluginRuntime.h"

const wchar_t *readVersionString(const wchar_t *filePath, const wchar_t *key) {
  static wchar_t value[messageCapacity];
  // Cleared first, so that an early return gives empty text and not the previous call's string.
  value[0] = L'\0';
  DWORD size = GetFileVersionInfoSizeW(filePath, nullptr);
  if (size == 0) return value;
  void *block = std::malloc(size);
  if (block == nullptr) return value;
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation *translation = nullptr;
  UINT translationBytes = 0;
  if (GetFileVersionInfoW(filePath, 0, size, block) &&
      VerQueryValueW(block, L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                     &translationBytes) &&
      translationBytes >= sizeof(Translation)) {
    // The string table is named by language and code page in hex: 0x0409 and 0x04B0 with
    // InternalName give \StringFileInfo\040904b0\InternalName.
    wchar_t subBlock[messageCapacity];
    // wsprintfW writes at most 1024 characters; the key is one of ours.
    wsprintfW(subBlock, L"\\StringFileInfo\\%04x%04x\\%s", translation->language, translation->codePage, key);
    wchar_t *text = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block, subBlock, reinterpret_cast<void **>(&text), &length) && length > 0) {
      // length counts the terminator, so a length of 9 copies 8 characters. The test for length >
      // 0 above keeps length - 1 from wrapping round.
      std::size_t copied = length - 1 < messageCapacity - 1 ? length - 1 : messageCapacity - 1;
      // text points into block, so it must be copied out before block is freed.
      std::wmemcpy(value, text, copied);
      value[copied] = L'\0';
    }
  }
  std::free(block);
  return value;
}

void funcPluginFilePath(wchar_t (&path)[MAX_PATH]) {
  if (GetModuleFileNameW(g_runtimeStructRec.moduleHandle, path, MAX_PATH) == 0) path[0] = L'\0';
  // Older Windows can leave a path cut at MAX_PATH without a terminator.
  path[MAX_PATH - 1] = L'\0';
}
