// SPDX-License-Identifier: MIT
#include "ports.h"

// Defines the three port pointers, which are null until something installs them.
const EditorPort *g_editorPort;
const ProfilePort *g_profilePort;
const SystemPort *g_systemPort;
