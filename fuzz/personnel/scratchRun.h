// SPDX-License-Identifier: MIT
// Whole runs of the personnel programs inside a fuzz target: their files
// lie in a scratch directory of their own, and what a run leaves behind for
// the process end (files it did not close on an error, key arrays it keeps)
// is taken back after each input.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

// Writes bytes as file name in the scratch directory.
void funcWriteScratchFile(const char *name, const std::string &bytes);
void funcRemoveScratchFile(const char *name);
std::string funcReadScratchFile(const char *name);

// Runs run (a program's whole run) in the scratch directory with its report
// sent to /dev/null, closes the files it left open and returns its status:
// the one run returns, or the one of a fatal end.
int funcRunInScratchDir(int (*run)(void));
