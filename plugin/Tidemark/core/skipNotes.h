// SPDX-License-Identifier: MIT
// What the user is told about documents that a pass could not save: once
// per document and reason in an editor session, in the editor's status bar,
// never in a box. A note leads with the reason and the file's name and is
// kept within the status-bar part it is shown in where the text allows.
#pragma once

#include <cstddef>

#include "hostTypes.h"
#include "saveTargets.h"

constexpr std::size_t skipNoteCapacity = 64;  // documents remembered at once
// The status bar's first part at the editor's first-start size, the room
// taken for a bar that cannot be measured.
constexpr int firstStartPartWidth = 241;
// A character's width in the bar's font, taken when it cannot be measured.
constexpr int estimatedCharacterWidth = 7;

struct SkipNote {
  wchar_t document[pathCapacity];  // full path, or a new document's title
  SaveObstacle obstacle;
};

struct SkipNotes {
  SkipNote notes[skipNoteCapacity];
  std::size_t used;
  std::size_t nextReplaced;  // when full, the oldest note gives way
  // The documents newly noted in the running pass: the first ones kept, all
  // counted, their reasons in the order met; the first one's target.
  SkipNote passNotes[skipNoteCapacity];
  std::size_t passCount;
  SaveObstacle passReasons[skipNoteCapacity];
  std::size_t passReasonCount;
  wchar_t firstTarget[pathCapacity];
};

// The reason as a phrase naming target, as a box says it: "C:\a.txt~ is read-only".
void funcDescribeObstacle(SaveObstacle obstacle, const wchar_t *target, wchar_t *buffer, std::size_t capacity);

// A document of this pass was skipped: noted for the status bar unless the
// user was told of the same reason for it before.
void funcNoteSkip(const wchar_t *document, SaveObstacle obstacle, const wchar_t *target);
// A document of this pass could be saved: a later skip is told again.
void funcForgetSkip(const wchar_t *document);
// The end of a pass: the new notes go to the status bar, in one note:
// "Tidemark: not saved, read-only: todo.txt", or for several documents
// "Tidemark: 3 not saved (read-only, in use): a.txt, b.txt, …".
void funcShowSkipNotes();
