// SPDX-License-Identifier: MIT
// The plug-in's settings with arbitrary profile contents and host answers:
// loading never writes past a buffer, the ini path fits in a path, and the
// file that saveSettings writes reads back to the same settings.
//
// Input (UTF-16LE texts cut at 0 units): one text per key of the profile
// file (empty: the key is absent; otherwise the value is the text after its
// first unit), then the host's answers (fuzzHost.h).
#include <stdint.h>

#include <cwchar>
#include <string>

#include "fuzzHost.h"
#include "pluginRuntime.h"
#include "settingsStore.h"

namespace {

const wchar_t *const kKeys[] = {L"Timer",
                                L"SaveOnActivateApp",
                                L"SaveOnTimer",
                                L"SaveCurrentFileOnly",
                                L"SaveNamedFiles",
                                L"NamedFilesMode",
                                L"UnNamedFilesMode",
                                L"UnNamedFilesSaveFolder",
                                L"UnNamedFilesRecoverFolder",
                                L"MaxFileSize"};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

bool funcSameSettings(const PluginSettings &x, const PluginSettings &y) {
  return x.timerMinutes == y.timerMinutes && (x.saveOnActivateApp != 0) == (y.saveOnActivateApp != 0) &&
         (x.saveOnTimer != 0) == (y.saveOnTimer != 0) && (x.saveCurrentFileOnly != 0) == (y.saveCurrentFileOnly != 0) &&
         x.saveNamedFiles == y.saveNamedFiles && x.namedFilesMode == y.namedFilesMode &&
         x.unNamedFilesMode == y.unNamedFilesMode &&
         std::wcscmp(x.unNamedFilesSaveFolder, y.unNamedFilesSaveFolder) == 0 &&
         std::wcscmp(x.unNamedFilesRecoverFolder, y.unNamedFilesRecoverFolder) == 0 &&
         x.maxFileSizeKb == y.maxFileSizeKb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzTexts texts = funcSplitFuzzInput(data, size);
  funcClearProfile();
  for (size_t k = 0; k < kKeyCount; k++)
    if (!texts.text(k).empty()) funcSetProfileKey(kKeys[k], texts.text(k).substr(1));
  funcInstallFuzzHost(texts, kKeyCount);

  loadSettings();
  const PluginSettings loaded = g_runtimeStructRec.settings;
  funcCheckTerminated(loaded.unNamedFilesSaveFolder, pathCapacity);
  funcCheckTerminated(loaded.unNamedFilesRecoverFolder, pathCapacity);
  funcCheckTerminated(settingsFilePath(), pathCapacity);

  saveSettings();
  g_runtimeStructRec.settings = PluginSettings{};
  loadSettings();
  if (!funcSameSettings(loaded, g_runtimeStructRec.settings)) __builtin_trap();
  return 0;
}
