// SPDX-License-Identifier: MIT
// The plug-in's ten settings, as held in memory between load and unload.
#pragma once

#include <cstdint>

#include "hostTypes.h"

// Stored as numbers; a value outside the list is kept and written back.
enum class NamedFilesMode : std::uint32_t { Ignore = 0, Overwrite = 1, AutorecoverBeside = 2 };

enum class UnNamedFilesMode : std::uint32_t {
  Ignore = 0,
  AskForName = 1,
  SaveSilently = 2,
  AutorecoverInFolder = 3,
};

struct PluginSettings {
  std::uint32_t timerMinutes;  // 0: no timer at all
  int saveOnActivateApp;
  int saveOnTimer;
  int saveCurrentFileOnly;
  int saveNamedFiles;  // legacy key, read only as the fallback of unNamedFilesMode
  NamedFilesMode namedFilesMode;
  UnNamedFilesMode unNamedFilesMode;
  wchar_t unNamedFilesSaveFolder[pathCapacity];
  wchar_t unNamedFilesRecoverFolder[pathCapacity];
  std::uint32_t maxFileSizeKb;  // 0: no limit
};
