// SPDX-License-Identifier: MIT
#include "timestampCopy.h"

#include <cwchar>

#include "pluginRuntime.h"
#include "ports.h"
#include "saveRequests.h"
#include "skipNotes.h"
#include "wideText.h"

namespace {

// Writes a copy of the current document under its own path with the local date and time added to
// the name. copyWithTimestamp gets the path, has funcCopyTarget compose the name and look for an
// obstacle, and then either sends the copy request or shows the reason in a box. It borrows the
// phrases of the skip notes but records no note.
constexpr std::size_t dateTimeCapacity = 256;

// The copy's name: the path without its extension, "_", date, time, the
// extension of a freshly asked path; false when it does not fit in a path.
bool funcComposeCopyName(const wchar_t (&path)[pathCapacity], wchar_t (&name)[pathCapacity]) {
  wchar_t date[dateTimeCapacity] = L"";
  wchar_t time[dateTimeCapacity] = L"";
  g_systemPort->localDateAndTime(date, time, dateTimeCapacity);
  funcCopyText(name, pathCapacity, path);
  funcRemoveExtension(name);
  wchar_t fresh[pathCapacity];
  funcAskFullPath(fresh);
  return funcAppendText(name, pathCapacity, L"_") && funcAppendText(name, pathCapacity, date) &&
         funcAppendText(name, pathCapacity, time) && funcAppendText(name, pathCapacity, funcFindExtension(fresh));
}

SaveObstacle funcCopyTarget(const wchar_t (&path)[pathCapacity], wchar_t (&target)[pathCapacity]) {
  if (!funcComposeCopyName(path, target)) return SaveObstacle::TooLong;
  HWND editingWindow = funcEditingWindow(funcFocusedView());
  if (funcIsReadOnlyInEditor(editingWindow)) return SaveObstacle::ReadOnlyDocument;
  return funcTargetObstacle(target, editingWindow);
}

}  // namespace

void PLUGIN_CDECL copyWithTimestamp() {
  wchar_t path[pathCapacity];
  funcAskFullPath(path);
  if (!funcIsNamedPath(path)) return;
  wchar_t target[pathCapacity] = L"";
  const SaveObstacle obstacle = funcCopyTarget(path, target);
  if (obstacle == SaveObstacle::None) {
    funcSendEditor(NPPM_SAVECURRENTFILEAS, 1, reinterpret_cast<LPARAM>(target));
    return;
  }
  // The user asked for this copy: a box that says why it was not made.
  wchar_t reason[messageCapacity];
  funcDescribeObstacle(obstacle, target, reason, messageCapacity);
  static wchar_t s_message[messageCapacity];
  const wchar_t *slash = std::wcsrchr(path, L'\\');
  if (std::swprintf(s_message, messageCapacity, L"The time-stamped copy of %ls was not made: %ls.",
                    slash != nullptr ? slash + 1 : path, reason) < 0)
    s_message[messageCapacity - 1] = L'\0';
  g_systemPort->showError(s_message, L"Tidemark");
}
