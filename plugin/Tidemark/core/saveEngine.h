// SPDX-License-Identifier: MIT
// The save timer and the save passes.
#pragma once

#include <cstdint>

#include "hostTypes.h"
#include "pluginRuntime.h"

void restartTimer();
void funcStopSaveTimer();  // stops the running timer, if any
void onSaveTimer();        // the timer's work; the Win32 callback forwards here
void runSavePass(PassTrigger trigger = PassTrigger::FocusLoss);
void saveCurrentDocument();
// Called for every message of the editor's main window before the editor's
// own procedure: a deactivation runs a pass when that trigger is on.
void funcOnMainWindowMessage(UINT message, WPARAM wParam);
// The timer period for a number of minutes, clamped to the largest the system takes.
UINT funcTimerPeriod(std::uint32_t minutes);
