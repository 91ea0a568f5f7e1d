// SPDX-License-Identifier: MIT
// What the user is told about documents that a pass could not save: once
// per document and reason in an editor session, in the editor's status bar,
// never in a box.
#pragma once

#include <cstddef>

#include "hostTypes.h"
#include "saveTargets.h"

constexpr std::size_t skipNoteCapacity = 64;  // documents remembered at once

struct SkipNote {
  wchar_t document[pathCapacity];  // full path, or a new document's title
  SaveObstacle obstacle;
};

struct SkipNotes {
  SkipNote notes[skipNoteCapacity];
  std::size_t used;
  std::size_t nextReplaced;           // when full, the oldest note gives way
  wchar_t passText[messageCapacity];  // the notes of the running pass, for the status bar
};

// The reason as a phrase naming target: "C:\a.txt~ is read-only".
void funcDescribeObstacle(SaveObstacle obstacle, const wchar_t *target, wchar_t *buffer, std::size_t capacity);

// A document of this pass was skipped: noted for the status bar unless the
// user was told of the same reason for it before.
void funcNoteSkip(const wchar_t *document, SaveObstacle obstacle, const wchar_t *target);
// A document of this pass could be saved: a later skip is told again.
void funcForgetSkip(const wchar_t *document);
// The end of a pass: the new notes go to the status bar, once.
void funcShowSkipNotes();
