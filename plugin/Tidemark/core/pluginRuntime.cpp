// SPDX-License-Identifier: MIT
#include "pluginRuntime.h"

PluginRuntime g_runtimeStructRec;
