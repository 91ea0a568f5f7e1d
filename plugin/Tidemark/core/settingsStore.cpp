// SPDX-License-Identifier: MIT
#include "settingsStore.h"

#include <cwchar>

#include "pluginRuntime.h"
#include "ports.h"
#include "saveTargets.h"
#include "settingsKeys.h"
#include "wideText.h"

namespace {

const wchar_t sectionName[] = L"Options";

// The configuration folder when the editor does not name one: Plugins\Config
// beside its program when doLocalConf.xml is there, else under the user's
// roaming application data.
bool funcFallbackConfigFolder(wchar_t (&folder)[pathCapacity]) {
  wchar_t probe[pathCapacity] = L"";
  g_systemPort->executablePath(probe, pathCapacity);
  funcRemoveFileSpec(probe);
  if (!funcCopyText(folder, pathCapacity, probe)) return false;
  if (funcAppendPath(probe, pathCapacity, L"doLocalConf.xml") && g_systemPort->pathExists(probe))
    return funcAppendPath(folder, pathCapacity, L"Plugins\\Config");
  folder[0] = L'\0';
  g_systemPort->appDataFolder(folder, pathCapacity);
  return funcAppendPath(folder, pathCapacity, L"Notepad++\\Plugins\\Config");
}

bool funcComposeSettingsPath(wchar_t (&path)[pathCapacity]) {
  wchar_t folder[pathCapacity] = L"";
  g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, NPPM_GETPLUGINSCONFIGDIR, pathCapacity,
                            reinterpret_cast<LPARAM>(folder));
  folder[pathCapacity - 1] = L'\0';
  if (folder[0] == L'\0' && !funcFallbackConfigFolder(folder)) return false;
  wchar_t baseName[pathCapacity];
  settingsBaseName(baseName, pathCapacity);
  return funcCopyText(path, pathCapacity, folder) && funcAppendPath(path, pathCapacity, baseName) &&
         funcAddExtension(path, pathCapacity, L".ini");
}

// A key's value in its written form; digits holds a number's text.
const wchar_t *funcWrittenForm(const SettingKey &entry, const PluginSettings &settings, wchar_t (&digits)[12]) {
  switch (entry.kind) {
    case SettingKind::Folder: return settings.*entry.member.folder;
    case SettingKind::Flag: return entry.member.number(settings) != 0 ? L"1" : L"0";
    default: funcFormatUnsigned(entry.member.number(settings), digits); return digits;
  }
}

// A key that the file does not hold reads as whichever default is asked for.
bool funcFileLacksKey(const wchar_t *key, const wchar_t *file) {
  wchar_t first[2], second[2];
  g_profilePort->readText(sectionName, key, L"0", first, 2, file);
  g_profilePort->readText(sectionName, key, L"1", second, 2, file);
  return first[0] == L'0' && second[0] == L'1';
}

void funcLoadKey(const SettingKey &entry, PluginSettings &settings, std::uint32_t legacyValue, const wchar_t *file) {
  if (entry.kind == SettingKind::Folder) {
    wchar_t(&folder)[pathCapacity] = settings.*entry.member.folder;
    // Without a usable path every key reads as its default.
    if (file[0] == L'\0')
      funcCopyText(folder, pathCapacity, entry.defaultText);
    else
      g_profilePort->readText(sectionName, entry.key, entry.defaultText, folder, pathCapacity, file);
    folder[pathCapacity - 1] = L'\0';
    return;
  }
  std::uint32_t value = static_cast<std::uint32_t>(entry.defaultNumber);
  if (file[0] != L'\0') value = g_profilePort->readInt(sectionName, entry.key, entry.defaultNumber, file);
  if (entry.defaultNumber == fromLegacyKey && value == static_cast<std::uint32_t>(fromLegacyKey)) value = legacyValue;
  entry.member.storeNumber(settings, value);
}

}  // namespace

void settingsBaseName(wchar_t *buffer, std::size_t capacity) {
  buffer[0] = L'\0';
  g_systemPort->pluginVersionString(L"InternalName", buffer, capacity);
  buffer[capacity - 1] = L'\0';
  wchar_t *kept = buffer;
  for (const wchar_t *next = buffer; *next != L'\0'; ++next)
    if (*next != L' ') *kept++ = *next;
  *kept = L'\0';
}

const wchar_t *settingsFilePath() {
  PluginRuntime &runtime = g_runtimeStructRec;
  if (!runtime.settingsPathKnown) {
    // A path that would not fit stays empty: nothing is read or written then.
    if (!funcComposeSettingsPath(runtime.settingsPath)) runtime.settingsPath[0] = L'\0';
    runtime.settingsPathKnown = true;
  }
  return runtime.settingsPath;
}

void loadSettings() {
  const wchar_t *file = settingsFilePath();
  PluginSettings &settings = g_runtimeStructRec.settings;
  std::uint32_t legacyValue = 0;
  for (const SettingKey &entry : g_arrSettingKeys) {
    funcLoadKey(entry, settings, legacyValue, file);
    if (entry.kind == SettingKind::Legacy) legacyValue = entry.member.number(settings);
  }
  g_runtimeStructRec.settingsAsLoaded = settings;
  g_runtimeStructRec.settingsLoaded = true;
}

// Writes the keys that this instance changed since it read them, and those
// that the file does not hold: another editor window may have written the
// rest meanwhile. A file made here is UTF-16 so that every character keeps.
void saveSettings() {
  const wchar_t *file = settingsFilePath();
  if (file[0] == L'\0') return;
  // A portable editor names a configuration folder that it never made.
  wchar_t folder[pathCapacity];
  funcCopyText(folder, pathCapacity, file);
  funcRemoveFileSpec(folder);
  if (folder[0] != L'\0') funcEnsureFolder(folder);
  if (!g_systemPort->pathExists(file)) g_profilePort->createFile(file);
  const PluginSettings &settings = g_runtimeStructRec.settings;
  const PluginSettings &loaded = g_runtimeStructRec.settingsAsLoaded;
  for (const SettingKey &entry : g_arrSettingKeys) {
    if (entry.kind == SettingKind::Legacy) continue;
    wchar_t digits[12], loadedDigits[12];
    const wchar_t *text = funcWrittenForm(entry, settings, digits);
    if (std::wcscmp(text, funcWrittenForm(entry, loaded, loadedDigits)) != 0 || funcFileLacksKey(entry.key, file))
      g_profilePort->writeText(sectionName, entry.key, text, file);
  }
}
