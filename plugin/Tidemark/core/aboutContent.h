// SPDX-License-Identifier: MIT
// The about box: its message and caption, read from the plug-in's version
// block and the date on which this file was compiled.
#pragma once

#include "hostTypes.h"

struct AboutContent {
  const wchar_t *message;  // "<name> by <copyright>\n\nv<version> (build <date>)\n\n<description>"
  const wchar_t *caption;  // the internal name
};

// Both texts live in static buffers that the next call overwrites.
AboutContent aboutContent();
