// SPDX-License-Identifier: MIT
#include "settingsStore.h"

#include <cwchar>

#include "folders.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

const wchar_t sectionName[] = L"Options";
const wchar_t defaultFolder[] = L"$CDIR$\\autorecover";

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

// Without a usable path every key reads as its default.
UINT funcReadInt(const wchar_t *key, int defaultValue, const wchar_t *file) {
  if (file[0] == L'\0') return static_cast<UINT>(defaultValue);
  return g_profilePort->readInt(sectionName, key, defaultValue, file);
}

void funcReadFolder(const wchar_t *key, wchar_t (&folder)[pathCapacity], const wchar_t *file) {
  if (file[0] == L'\0')
    funcCopyText(folder, pathCapacity, defaultFolder);
  else
    g_profilePort->readText(sectionName, key, defaultFolder, folder, pathCapacity, file);
  folder[pathCapacity - 1] = L'\0';
}

void funcWriteUnsigned(const wchar_t *key, std::uint32_t value, const wchar_t *file) {
  wchar_t digits[12];
  funcFormatUnsigned(value, digits);
  g_profilePort->writeText(sectionName, key, digits, file);
}

void funcWriteFlag(const wchar_t *key, int flag, const wchar_t *file) {
  g_profilePort->writeText(sectionName, key, flag != 0 ? L"1" : L"0", file);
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
  settings.timerMinutes = funcReadInt(L"Timer", 10, file);
  settings.saveOnActivateApp = static_cast<int>(funcReadInt(L"SaveOnActivateApp", 0, file));
  settings.saveOnTimer = static_cast<int>(funcReadInt(L"SaveOnTimer", 0, file));
  settings.saveCurrentFileOnly = static_cast<int>(funcReadInt(L"SaveCurrentFileOnly", 0, file));
  settings.saveNamedFiles = static_cast<int>(funcReadInt(L"SaveNamedFiles", 0, file));
  settings.namedFilesMode = static_cast<NamedFilesMode>(funcReadInt(L"NamedFilesMode", 1, file));
  UINT unNamedMode = funcReadInt(L"UnNamedFilesMode", -1, file);
  if (unNamedMode == static_cast<UINT>(-1)) unNamedMode = static_cast<UINT>(settings.saveNamedFiles);
  settings.unNamedFilesMode = static_cast<UnNamedFilesMode>(unNamedMode);
  funcReadFolder(L"UnNamedFilesSaveFolder", settings.unNamedFilesSaveFolder, file);
  funcReadFolder(L"UnNamedFilesRecoverFolder", settings.unNamedFilesRecoverFolder, file);
  settings.maxFileSizeKb = funcReadInt(L"MaxFileSize", 0, file);
  g_runtimeStructRec.settingsLoaded = true;
}

void saveSettings() {
  const wchar_t *file = settingsFilePath();
  if (file[0] == L'\0') return;
  // A portable editor names a configuration folder that it never made.
  wchar_t folder[pathCapacity];
  funcCopyText(folder, pathCapacity, file);
  funcRemoveFileSpec(folder);
  if (folder[0] != L'\0') funcEnsureFolder(folder);
  const PluginSettings &settings = g_runtimeStructRec.settings;
  funcWriteUnsigned(L"Timer", settings.timerMinutes, file);
  funcWriteFlag(L"SaveOnActivateApp", settings.saveOnActivateApp, file);
  funcWriteFlag(L"SaveOnTimer", settings.saveOnTimer, file);
  funcWriteFlag(L"SaveCurrentFileOnly", settings.saveCurrentFileOnly, file);
  funcWriteUnsigned(L"NamedFilesMode", static_cast<std::uint32_t>(settings.namedFilesMode), file);
  funcWriteUnsigned(L"UnNamedFilesMode", static_cast<std::uint32_t>(settings.unNamedFilesMode), file);
  g_profilePort->writeText(sectionName, L"UnNamedFilesSaveFolder", settings.unNamedFilesSaveFolder, file);
  g_profilePort->writeText(sectionName, L"UnNamedFilesRecoverFolder", settings.unNamedFilesRecoverFolder, file);
  funcWriteUnsigned(L"MaxFileSize", settings.maxFileSizeKb, file);
}
