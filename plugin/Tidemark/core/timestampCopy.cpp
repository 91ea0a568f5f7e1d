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
// extension of a freshly asked path; false when it does not fit.
bool funcComposeCopyName(const wchar_t (&path)[pathCapacity], wchar_t (&name)[targetCapacity]) {
  // Both texts start empty, so a part that is not filled in adds nothing to the name.
  wchar_t date[dateTimeCapacity] = L"";
  wchar_t time[dateTimeCapacity] = L"";
  g_systemPort->localDateAndTime(date, time, dateTimeCapacity);
  funcCopyText(name, targetCapacity, path);
  funcRemoveExtension(name);
  wchar_t fresh[pathCapacity];
  funcAskFullPath(fresh);
  // With date D and time T, C:\a.txt becomes C:\a_DT.txt; nothing is put between date and time.
  return funcAppendText(name, targetCapacity, L"_") && funcAppendText(name, targetCapacity, date) &&
         funcAppendText(name, targetCapacity, time) && funcAppendText(name, targetCapacity, funcFindExtension(fresh));
}

SaveObstacle funcCopyTarget(const wchar_t (&path)[pathCapacity], wchar_t (&target)[targetCapacity]) {
  wchar_t name[targetCapacity];
  if (!funcComposeCopyName(path, name)) return SaveObstacle::TooLong;
  // A name of pathCapacity - 1 characters leaves room for its terminator and is used as it is; one
  // character more takes the extended-length form.
  if (std::wcslen(name) < pathCapacity)
    funcCopyText(target, targetCapacity, name);
  else if (!funcExtendedLengthPath(name, target, targetCapacity))
    return SaveObstacle::TooLong;
  if (funcIsReadOnlyInEditor(funcEditingWindow(funcFocusedView()))) return SaveObstacle::ReadOnlyDocument;
  return funcTargetObstacle(target);
}

}  // namespace

void PLUGIN_CDECL copyWithTimestamp() {
  wchar_t path[pathCapacity];
  funcAskFullPath(path);
  // A new document has only a title, so there is no path to put a copy beside.
  if (!funcIsNamedPath(path)) return;
  // Starts empty because funcCopyTarget can return TooLong without writing it, and
  // funcDescribeObstacle still receives it as text.
  wchar_t target[targetCapacity] = L"";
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
  // A negative result means that the text did not fit; the box must still get a terminated string.
  if (std::swprintf(s_message, messageCapacity, L"The time-stamped copy of %ls was not made: %ls.",
                    slash != nullptr ? slash + 1 : path, reason) < 0)
    s_message[messageCapacity - 1] = L'\0';
  g_systemPort->showError(s_message, L"Tidemark");
}
