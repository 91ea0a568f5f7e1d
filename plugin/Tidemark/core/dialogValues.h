// SPDX-License-Identifier: MIT
// Rules of the options dialog that need no window: which controls take
// input, reading a number box, the folder that OK offers to create with its
// question, and storing the settings that OK read.
#pragma once

#include <cstdint>

#include "pluginSettings.h"

// Which controls of the dialog take input: the minutes box follows its
// check box, each folder box and its "..." button the new-files mode that
// uses it.
struct DialogEnabling {
  bool timerMinutes;
  bool saveFolder;
  bool recoverFolder;
};

// From the settings when the dialog opens, from the controls after a click.
DialogEnabling funcDialogEnabling(int saveOnTimer, std::uint32_t unNamedFilesMode);

// The leading digits of a number box as an unsigned 32-bit value: empty text
// gives 0, a number beyond 32 bits the largest value.
std::uint32_t dialogNumberValue(const wchar_t *text);

// The question for a folder that does not exist, naming the folder as typed,
// in a static buffer that the next call overwrites.
const wchar_t *missingFolderQuestion(const wchar_t *folderText);

struct FolderOffer {
  const wchar_t *typed;            // the folder text as typed; null: nothing to offer
  wchar_t expanded[pathCapacity];  // the folder that Yes creates
};

// The folder of the selected new-files mode (SaveSilently or
// AutorecoverInFolder) when its text is not empty and its expansion does not
// exist; the other mode's folder is never offered. typed points into settings.
FolderOffer funcFolderToOffer(const PluginSettings &settings);

// OK's last steps: the settings read from the controls replace the stored
// ones all at once (a pass run from the question box's message loop saw the
// old ones), then the timer restarts.
void funcStoreDialogSettings(const PluginSettings &settings);
