// SPDX-License-Identifier: MIT
// The core's three seams, answered with the real Win32 calls.
#pragma once

void funcInstallWin32Ports();
