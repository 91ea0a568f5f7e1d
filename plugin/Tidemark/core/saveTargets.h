// SPDX-License-Identifier: MIT
// What stands in the way of a save: the rule about device names, which needs
// no system, and the folder that a target needs.
#pragma once

#include <cstddef>

enum class SaveObstacle {
  None,
  ReadOnlyDocument,  // the editor's read-only flag
  ReadOnlyFile,      // the file's read-only attribute
  AccessDenied,      // no right to write there (also a folder in the file's place)
  InUse,             // another program holds the file
  NoFolder,          // its folder is missing (for a new document: and cannot be made)
  Device,            // a path element names a device (NUL, CON, COM1, ...)
  TooLong,           // the target does not fit in a path
  DiskFull,          // its volume has no room for the text
  Unwritable,        // any other failure to open it for writing
};

// Whether an element of path names a device: CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9 (also with superscript digits 1 to 3), CONIN$ or
// CONOUT$, in any case, with or without an extension or trailing blanks; or
// the whole path is in the device namespace (\\.\).
bool funcNamesDevice(const wchar_t *path);

// Creates folder with its missing parents when it does not exist; true when
// it exists afterwards.
bool funcEnsureFolder(const wchar_t *folder);
