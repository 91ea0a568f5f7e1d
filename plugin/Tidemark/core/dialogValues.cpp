// SPDX-License-Identifier: MIT
#include "dialogValues.h"

#include <cwchar>

#include "hostTypes.h"
#include "pathVariables.h"
#include "pluginRuntime.h"
#include "ports.h"
#include "saveEngine.h"
#include "wideText.h"

namespace {

// Holds the options dialog's decisions apart from its controls. Settings or control values come in
// as plain arguments, and the answers say what to enable, what number was typed and which folder
// to offer for creation. Only the last step writes to the shared runtime record, after which the
// timer is restarted.
constexpr wchar_t questionPattern[] = L"The specified path\n\"%ls\"\n does not exist.\nDo you want to create it?";
wchar_t g_question[messageCapacity];

}  // namespace

DialogEnabling funcDialogEnabling(int saveOnTimer, std::uint32_t unNamedFilesMode) {
  return {saveOnTimer > 0, unNamedFilesMode == static_cast<std::uint32_t>(UnNamedFilesMode::SaveSilently),
          unNamedFilesMode == static_cast<std::uint32_t>(UnNamedFilesMode::AutorecoverInFolder)};
}

std::uint32_t dialogNumberValue(const wchar_t *text) {
  std::uint64_t value = 0;
  // Stops at the first character that is not a digit, so "12a" gives 12 and "-5" gives 0.
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 + static_cast<std::uint64_t>(*text - L'0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
    if (value > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<std::uint32_t>(value);
}

const wchar_t *missingFolderQuestion(const wchar_t *folderText) {
  // A folder text holds at most a path's worth of characters, so the question fits.
  std::swprintf(g_question, messageCapacity, questionPattern, folderText);
  return g_question;
}

FolderOffer funcFolderToOffer(const PluginSettings &settings) {
  FolderOffer offer = {nullptr, L""};
  const wchar_t *typed = nullptr;
  if (settings.unNamedFilesMode == UnNamedFilesMode::SaveSilently)
    typed = settings.unNamedFilesSaveFolder;
  else if (settings.unNamedFilesMode == UnNamedFilesMode::AutorecoverInFolder)
    typed = settings.unNamedFilesRecoverFolder;
  if (typed == nullptr || typed[0] == L'\0') return offer;
  const wchar_t *expanded = expandPathVariables(typed);
  if (expanded == nullptr) return offer;  // no path fits: nothing could be created
  // Copied because the expansion lies in a static buffer that the next expansion overwrites.
  funcCopyText(offer.expanded, pathCapacity, expanded);
  // For a folder that exists, expanded is filled but typed stays null, so callers have to test
  // typed.
  if (!g_systemPort->pathExists(offer.expanded)) offer.typed = typed;
  return offer;
}

void funcStoreDialogSettings(const PluginSettings &settings) {
  // restartTimer takes no arguments, so the new settings must be in the record before it is
  // called.
  g_runtimeStructRec.settings = settings;
  restartTimer();
}
