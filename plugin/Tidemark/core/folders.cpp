// SPDX-License-Identifier: MIT
#include "folders.h"

#include "ports.h"

// Makes sure a folder exists, checking again afterwards because createFolder returns no result.
bool funcEnsureFolder(const wchar_t *folder) {
  if (g_systemPort->pathExists(folder)) return true;
  g_systemPort->createFolder(folder);
  return g_systemPort->pathExists(folder);
}
