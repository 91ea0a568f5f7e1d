#include "pluginRuntime.h"

PluginRuntime g_runtimeStructRec;
