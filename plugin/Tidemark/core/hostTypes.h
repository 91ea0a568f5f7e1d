// SPDX-License-Identifier: MIT
// The few Windows types that the core's records and seams are declared with.
// On Windows they are the system's own; elsewhere (the native tests) they are
// stand-ins of the same size.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#define PLUGIN_CDECL __cdecl
#else
struct HWND__;
struct HINSTANCE__;
typedef HWND__ *HWND;
typedef HINSTANCE__ *HMODULE;
typedef unsigned int UINT;
typedef int BOOL;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef std::uintptr_t UINT_PTR;
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
#define PLUGIN_CDECL
#endif

// Every path buffer, terminator included (the system's MAX_PATH).
constexpr std::size_t pathCapacity = 260;
// Buffers for version-block strings and composed messages.
constexpr std::size_t messageCapacity = 4096;
