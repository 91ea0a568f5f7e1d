// SPDX-License-Identifier: MIT
// The plug-in's settings with arbitrary profile contents and host answers:
// loading never writes past a buffer, the ini path fits in a path, and the
// file that saveSettings writes reads back to the same settings, also after
// the options dialog changed some of them.
//
// Input (UTF-16LE texts cut at 0 units): one text per key of the profile
// file (empty: the key is absent; otherwise the value is the text after its
// first unit), one text per key with the value the dialog gives it (empty:
// unchanged; a number is the first unit, a folder the text after it), then
// the host's answers (fuzzHost.h).
#include <stdint.h>

#include <cwchar>
#include <string>

#include "fuzzHost.h"
#include "pluginRuntime.h"
#include "settingsKeys.h"
#include "settingsStore.h"

namespace {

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
  for (size_t k = 0; k < settingKeyCount; k++)
    if (!texts.text(k).empty()) funcSetProfileKey(g_arrSettingKeys[k].key, texts.text(k).substr(1));
  funcInstallFuzzHost(texts, 2 * settingKeyCount);

  loadSettings();
  PluginSettings &settings = g_runtimeStructRec.settings;
  funcCheckTerminated(settings.unNamedFilesSaveFolder, pathCapacity);
  funcCheckTerminated(settings.unNamedFilesRecoverFolder, pathCapacity);
  funcCheckTerminated(settingsFilePath(), pathCapacity);
  // Without an ini path nothing is stored: only the loaded settings come back.
  const bool stored = settingsFilePath()[0] != L'\0';
  for (size_t k = 0; stored && k < settingKeyCount; k++) {
    const SettingKey &entry = g_arrSettingKeys[k];
    const std::wstring &change = texts.text(settingKeyCount + k);
    if (change.empty() || entry.kind == SettingKind::Legacy) continue;
    if (entry.kind == SettingKind::Folder) {
      const std::wstring folder = change.substr(1, pathCapacity - 1);
      std::wmemcpy(settings.*entry.member.folder, folder.c_str(), folder.size() + 1);
    } else {
      entry.member.storeNumber(settings, static_cast<uint32_t>(change[0]));
    }
  }
  const PluginSettings expected = settings;

  saveSettings();
  settings = PluginSettings{};
  loadSettings();
  if (!funcSameSettings(expected, g_runtimeStructRec.settings)) __builtin_trap();
  return 0;
}
