// SPDX-License-Identifier: MIT
#include "skipNotes.h"

#include <cwchar>

#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

struct ObstacleText {
  SaveObstacle obstacle;
  const wchar_t *reason;   // in a status-bar note
  const wchar_t *pattern;  // in a box; %ls: the target
};

const ObstacleText g_arrObstacleTexts[] = {
    {SaveObstacle::ReadOnlyDocument, L"read-only in Notepad++", L"it is read-only in Notepad++"},
    {SaveObstacle::ReadOnlyFile, L"read-only", L"%ls is read-only"},
    {SaveObstacle::AccessDenied, L"access denied", L"%ls cannot be written (access denied)"},
    {SaveObstacle::InUse, L"in use", L"%ls is in use by another program"},
    {SaveObstacle::NoFolder, L"no folder", L"the folder of %ls is missing"},
    {SaveObstacle::Device, L"device name", L"the path %ls names a device"},
    {SaveObstacle::TooLong, L"name too long", L"its name would be longer than 259 characters"},
    {SaveObstacle::DiskFull, L"disk full", L"the disk of %ls is full"},
    {SaveObstacle::Unwritable, L"cannot be written", L"%ls cannot be written"},
};

const ObstacleText *funcTextOf(SaveObstacle obstacle) {
  for (const ObstacleText &text : g_arrObstacleTexts)
    if (text.obstacle == obstacle) return &text;
  return nullptr;
}

const wchar_t *funcReasonOf(SaveObstacle obstacle) {
  const ObstacleText *text = funcTextOf(obstacle);
  return text != nullptr ? text->reason : L"";
}

// The pointer leads into the shared array and is good only until a note is removed or replaced.
SkipNote *funcFindNote(const wchar_t *document) {
  SkipNotes &notes = g_runtimeStructRec.skipNotes;
  for (std::size_t i = 0; i < notes.used; ++i)
    if (std::wcscmp(notes.notes[i].document, document) == 0) return &notes.notes[i];
  return nullptr;
}

SkipNote &funcNewNote() {
  SkipNotes &notes = g_runtimeStructRec.skipNotes;
  // The slot may still hold an earlier note, so the caller has to fill both fields.
  if (notes.used < skipNoteCapacity) return notes.notes[notes.used++];
  SkipNote &oldest = notes.notes[notes.nextReplaced];
  // Once all 64 slots are used, replacement goes 0, 1, up to 63 and then back to 0.
  notes.nextReplaced = (notes.nextReplaced + 1) % skipNoteCapacity;
  return oldest;
}

// The document's file name, or a new document's title.
const wchar_t *funcDocumentName(const wchar_t *document) {
  const wchar_t *slash = std::wcsrchr(document, L'\\');
  return slash != nullptr ? slash + 1 : document;
}

void funcAddToPass(const wchar_t *document, SaveObstacle obstacle, const wchar_t *target) {
  SkipNotes &notes = g_runtimeStructRec.skipNotes;
  if (notes.passCount == 0 && !funcCopyText(notes.firstTarget, pathCapacity, target)) notes.firstTarget[0] = L'\0';
  if (notes.passCount < skipNoteCapacity) {
    SkipNote &kept = notes.passNotes[notes.passCount];
    funcCopyText(kept.document, pathCapacity, document);
    kept.obstacle = obstacle;
  }
  ++notes.passCount;
  for (std::size_t i = 0; i < notes.passReasonCount; ++i)
    if (notes.passReasons[i] == obstacle) return;
  if (notes.passReasonCount < skipNoteCapacity) notes.passReasons[notes.passReasonCount++] = obstacle;
}

// Whether text fits in the status-bar part that notes are shown in.
bool funcNoteFits(const wchar_t *text) {
  HWND mainWindow = g_runtimeStructRec.nppData._nppHandle;
  int room = g_editorPort->statusPartWidth(mainWindow, static_cast<int>(documentTypePart));
  if (room <= 0) room = firstStartPartWidth;
  int width = g_editorPort->statusTextWidth(mainWindow, text);
  if (width <= 0) width = static_cast<int>(std::wcslen(text)) * estimatedCharacterWidth;
  return width <= room;
}

// One document: the reason and its name; the target last, where it is
// another file than the document and the part has room for it.
void funcComposeOneNote(wchar_t (&text)[messageCapacity]) {
  const SkipNotes &notes = g_runtimeStructRec.skipNotes;
  const SkipNote &note = notes.passNotes[0];
  if (std::swprintf(text, messageCapacity, L"Tidemark: not saved, %ls: %ls", funcReasonOf(note.obstacle),
                    funcDocumentName(note.document)) < 0)
    text[0] = L'\0';
  if (notes.firstTarget[0] == L'\0' || std::wcscmp(notes.firstTarget, note.document) == 0) return;
  wchar_t longer[messageCapacity];
  if (std::swprintf(longer, messageCapacity, L"%ls (%ls)", text, notes.firstTarget) > 0 && funcNoteFits(longer))
    funcCopyText(text, messageCapacity, longer);
}

// "Tidemark: 4 not saved (read-only, in use): " with the first reasons
// met, an ellipsis for the others.
void funcComposeHead(std::size_t reasons, wchar_t (&head)[messageCapacity]) {
  const SkipNotes &notes = g_runtimeStructRec.skipNotes;
  if (std::swprintf(head, messageCapacity, L"Tidemark: %zu not saved (", notes.passCount) < 0) head[0] = L'\0';
  for (std::size_t i = 0; i < reasons; ++i) {
    if (i > 0) funcAppendText(head, messageCapacity, L", ");
    funcAppendText(head, messageCapacity, funcReasonOf(notes.passReasons[i]));
  }
  if (reasons < notes.passReasonCount) funcAppendText(head, messageCapacity, L", \u2026");
  funcAppendText(head, messageCapacity, L"): ");
}

// Several documents: their count, as many of their reasons as leave room
// for the first name (at least one), then as many names as fit, at least
// the first.
void funcComposeManyNote(wchar_t (&text)[messageCapacity]) {
  const SkipNotes &notes = g_runtimeStructRec.skipNotes;
  wchar_t head[messageCapacity];
  for (std::size_t reasons = notes.passReasonCount; reasons > 0; --reasons) {
    funcComposeHead(reasons, head);
    wchar_t candidate[messageCapacity];
    if (reasons == 1 || (std::swprintf(candidate, messageCapacity, L"%ls%ls, \u2026", head,
                                       funcDocumentName(notes.passNotes[0].document)) > 0 &&
                         funcNoteFits(candidate)))
      break;
  }
  const std::size_t kept = notes.passCount < skipNoteCapacity ? notes.passCount : skipNoteCapacity;
  wchar_t names[messageCapacity] = L"";
  funcCopyText(text, messageCapacity, head);
  for (std::size_t shown = 0; shown < kept; ++shown) {
    if (shown > 0 && !funcAppendText(names, messageCapacity, L", ")) break;
    if (!funcAppendText(names, messageCapacity, funcDocumentName(notes.passNotes[shown].document))) break;
    wchar_t candidate[messageCapacity];
    funcCopyText(candidate, messageCapacity, head);
    const bool all = shown + 1 == notes.passCount;
    if (!funcAppendText(candidate, messageCapacity, names) ||
        (!all && !funcAppendText(candidate, messageCapacity, L", \u2026")))
      break;
    if (shown > 0 && !funcNoteFits(candidate)) break;
    funcCopyText(text, messageCapacity, candidate);
  }
}

}  // namespace

void funcDescribeObstacle(SaveObstacle obstacle, const wchar_t *target, wchar_t *buffer, std::size_t capacity) {
  buffer[0] = L'\0';
  const ObstacleText *text = funcTextOf(obstacle);
  if (text != nullptr && std::swprintf(buffer, capacity, text->pattern, target) < 0) buffer[0] = L'\0';
}

void funcNoteSkip(const wchar_t *document, SaveObstacle obstacle, const wchar_t *target) {
  SkipNote *note = funcFindNote(document);
  if (note != nullptr && note->obstacle == obstacle) return;
  if (note == nullptr) {
    note = &funcNewNote();
    funcCopyText(note->document, pathCapacity, document);
  }
  note->obstacle = obstacle;
  funcAddToPass(document, obstacle, target);
}

void funcForgetSkip(const wchar_t *document) {
  SkipNote *note = funcFindNote(document);
  if (note == nullptr) return;
  // The last note fills the gap, so the used notes stay contiguous: dropping index 0 of three
  // moves index 2 there and leaves used at 2.
  SkipNotes &notes = g_runtimeStructRec.skipNotes;
  *note = notes.notes[--notes.used];
  // Keeps the index within the used notes, or at 0 when none are left.
  if (notes.nextReplaced >= notes.used) notes.nextReplaced = 0;
}

void funcShowSkipNotes() {
  SkipNotes &notes = g_runtimeStructRec.skipNotes;
  if (notes.passCount == 0) return;
  static wchar_t s_text[messageCapacity];
  if (notes.passCount == 1)
    funcComposeOneNote(s_text);
  else
    funcComposeManyNote(s_text);
  notes.passCount = 0;
  notes.passReasonCount = 0;
  g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, statusBarTextMessage, documentTypePart,
                            reinterpret_cast<LPARAM>(s_text));
}
