// SPDX-License-Identifier: MIT
// The ini file's keys: one row per setting, which loading and saving both
// walk, in the order of reading (writing skips the read-only legacy key).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "pluginSettings.h"

enum class SettingKind {
  Number,  // written as "%u"
  Flag,    // written as "1" when nonzero, else "0"
  Folder,  // a text, written unchanged
  Legacy,  // read only, as a fallback; never written
};

// A member of PluginSettings: numbers through a pair of accessors, folders
// as the text field itself.
struct SettingMember {
  std::uint32_t (*number)(const PluginSettings &settings);
  void (*storeNumber)(PluginSettings &settings, std::uint32_t value);
  wchar_t (PluginSettings::*folder)[pathCapacity];
};

template <auto field> constexpr SettingMember numberMember() {
  using Field = std::remove_cvref_t<decltype(std::declval<PluginSettings &>().*field)>;
  return {[](const PluginSettings &settings) { return static_cast<std::uint32_t>(settings.*field); },
          [](PluginSettings &settings, std::uint32_t value) { settings.*field = static_cast<Field>(value); }, nullptr};
}

constexpr SettingMember folderMember(wchar_t (PluginSettings::*folder)[pathCapacity]) {
  return {nullptr, nullptr, folder};
}

// The default of a number key that, absent or -1, takes the legacy key's value.
constexpr int fromLegacyKey = -1;

struct SettingKey {
  const wchar_t *key;
  SettingMember member;
  int defaultNumber;           // Number, Flag, Legacy
  const wchar_t *defaultText;  // Folder
  SettingKind kind;
};

inline constexpr wchar_t defaultFolderText[] = L"$CDIR$\\autorecover";

inline constexpr SettingKey g_arrSettingKeys[] = {
    {L"Timer", numberMember<&PluginSettings::timerMinutes>(), 10, nullptr, SettingKind::Number},
    {L"SaveOnActivateApp", numberMember<&PluginSettings::saveOnActivateApp>(), 0, nullptr, SettingKind::Flag},
    {L"SaveOnTimer", numberMember<&PluginSettings::saveOnTimer>(), 0, nullptr, SettingKind::Flag},
    {L"SaveCurrentFileOnly", numberMember<&PluginSettings::saveCurrentFileOnly>(), 0, nullptr, SettingKind::Flag},
    {L"SaveNamedFiles", numberMember<&PluginSettings::saveNamedFiles>(), 0, nullptr, SettingKind::Legacy},
    {L"NamedFilesMode", numberMember<&PluginSettings::namedFilesMode>(), 1, nullptr, SettingKind::Number},
    {L"UnNamedFilesMode", numberMember<&PluginSettings::unNamedFilesMode>(), fromLegacyKey, nullptr,
     SettingKind::Number},
    {L"UnNamedFilesSaveFolder", folderMember(&PluginSettings::unNamedFilesSaveFolder), 0, defaultFolderText,
     SettingKind::Folder},
    {L"UnNamedFilesRecoverFolder", folderMember(&PluginSettings::unNamedFilesRecoverFolder), 0, defaultFolderText,
     SettingKind::Folder},
    {L"MaxFileSize", numberMember<&PluginSettings::maxFileSizeKb>(), 0, nullptr, SettingKind::Number},
};

inline constexpr std::size_t settingKeyCount = sizeof g_arrSettingKeys / sizeof g_arrSettingKeys[0];
