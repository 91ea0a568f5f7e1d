// SPDX-License-Identifier: MIT
#include "skipNotes.h"

#include <cwchar>

#include "pluginRuntime.h"
#include "ports.h"
#include "wideText.h"

namespace {

// Remembers which documents were skipped and why, and gathers one status bar text per pass.
// funcNoteSkip adds to the text when a document's reason is new or has changed, funcForgetSkip
// drops the memory once the document can be saved, and funcShowSkipNotes ends the pass by sending
// the text and emptying it. They share skipNotes in g_runtimeStructRec, where a document is known
// by its exact path or title.
struct ObstaclePhrase {
  SaveObstacle obstacle;
  const wchar_t *pattern;  // %ls: the target
};

// Each pattern is formatted with the target as its one argument, so it may hold a single %ls or
// none.
const ObstaclePhrase g_arrObstaclePhrases[] = {
    {SaveObstacle::ReadOnlyDocument, L"it is read-only in Notepad++"},
    {SaveObstacle::ReadOnlyFile, L"%ls is read-only"},
    {SaveObstacle::AccessDenied, L"%ls cannot be written (access denied)"},
    {SaveObstacle::InUse, L"%ls is in use by another program"},
    {SaveObstacle::NoFolder, L"the folder of %ls is missing"},
    {SaveObstacle::Device, L"the path %ls names a device"},
    {SaveObstacle::TooLong, L"the name of its file would be too long"},
    {SaveObstacle::Unwritable, L"%ls cannot be written"},
};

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

}  // namespace

void funcDescribeObstacle(SaveObstacle obstacle, const wchar_t *target, wchar_t *buffer, std::size_t capacity) {
  buffer[0] = L'\0';
  // An obstacle without a row, such as None, leaves the buffer empty, as does a phrase that does
  // not fit.
  for (const ObstaclePhrase &phrase : g_arrObstaclePhrases)
    if (phrase.obstacle == obstacle && std::swprintf(buffer, capacity, phrase.pattern, target) < 0) buffer[0] = L'\0';
}

void funcNoteSkip(const wchar_t *document, SaveObstacle obstacle, const wchar_t *target) {
  SkipNote *note = funcFindNote(document);
  // The same reason again stays silent; InUse followed by ReadOnlyFile is told as a new one.
  if (note != nullptr && note->obstacle == obstacle) return;
  if (note == nullptr) {
    note = &funcNewNote();
    funcCopyText(note->document, pathCapacity, document);
  }
  note->obstacle = obstacle;
  wchar_t reason[messageCapacity];
  funcDescribeObstacle(obstacle, target, reason, messageCapacity);
  wchar_t(&text)[messageCapacity] = g_runtimeStructRec.skipNotes.passText;
  // A text too long for the status bar's buffer keeps the notes that fit.
  const bool first = text[0] == L'\0';
  wchar_t line[messageCapacity];
  // Two skips in a pass read "Tidemark did not save a.txt: C:\a.txt is read-only; b.txt: ...".
  if (std::swprintf(line, messageCapacity, L"%ls%ls: %ls", first ? L"Tidemark did not save " : L"; ",
                    funcDocumentName(document), reason) > 0)
    funcAppendText(text, messageCapacity, line);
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
  wchar_t(&text)[messageCapacity] = g_runtimeStructRec.skipNotes.passText;
  if (text[0] == L'\0') return;
  g_editorPort->sendMessage(g_runtimeStructRec.nppData._nppHandle, statusBarTextMessage, documentTypePart,
                            reinterpret_cast<LPARAM>(text));
  // Emptied so that the next pass starts a new sentence, and one with nothing new leaves the
  // status bar alone.
  text[0] = L'\0';
}
