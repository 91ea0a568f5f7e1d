#include "menuCommands.h"

void PLUGIN_CDECL showAbout() {}
