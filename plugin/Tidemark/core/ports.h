// SPDX-License-Identifier: MIT
// The three seams through which the core reaches the outside: the editor
// (its answers and save requests), the profile file, and the system (clock,
// environment, folders, timer, error box). The Win32 layer installs the real
// ones at process attach; the native tests install a simulated editor. The
// pointers live with the plug-in's life (pluginLifecycle.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostTypes.h"
#include "saveTargets.h"

struct EditorPort {
  LRESULT (*sendMessage)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND (*focusedWindow)();  // the window with the keyboard focus on this thread
  // Makes procedure the window's procedure; returns the one it had, null on failure.
  WNDPROC (*replaceWindowProc)(HWND window, WNDPROC procedure);
  // Stops the window's drawing (WM_SETREDRAW), or starts it again and
  // redraws the window with its children once.
  void (*freezeDrawing)(HWND window);
  void (*thawDrawing)(HWND window);
  // The width in pixels of a part of the main window's status bar, and of a
  // text in the bar's font; 0 when it cannot be measured.
  int (*statusPartWidth)(HWND mainWindow, int part);
  int (*statusTextWidth)(HWND mainWindow, const wchar_t *text);
};

struct ProfilePort {
  // The key's integer in the section, or defaultValue when the key or file is absent.
  UINT (*readInt)(const wchar_t *section, const wchar_t *key, int defaultValue, const wchar_t *file);
  // The key's text (cut to capacity - 1 characters), or defaultText.
  void (*readText)(const wchar_t *section, const wchar_t *key, const wchar_t *defaultText, wchar_t *buffer,
                   std::size_t capacity, const wchar_t *file);
  // Creates or replaces the key; creates the file when it is missing.
  void (*writeText)(const wchar_t *section, const wchar_t *key, const wchar_t *text, const wchar_t *file);
  // Creates an empty file whose keys keep every character (UTF-16LE with its
  // byte-order mark); a file that exists meanwhile is left as it is.
  void (*createFile)(const wchar_t *file);
};

struct SystemPort {
  // Each text answer fills buffer (capacity including the terminator) and
  // returns false when there is no answer; buffer then holds empty text.
  bool (*executablePath)(wchar_t *buffer, std::size_t capacity);  // the host's program file
  bool (*pluginVersionString)(const wchar_t *key, wchar_t *buffer, std::size_t capacity);
  bool (*currentFolder)(wchar_t *buffer, std::size_t capacity);
  bool (*appDataFolder)(wchar_t *buffer, std::size_t capacity);  // roaming application data
  // The local date as "yyyyMMdd" and time as "HHmmss", read at one instant.
  void (*localDateAndTime)(wchar_t *date, wchar_t *time, std::size_t capacity);
  // Expands %NAME% references; false when the result does not fit.
  bool (*expandEnvironment)(const wchar_t *text, wchar_t *result, std::size_t capacity);
  bool (*pathExists)(const wchar_t *path);
  void (*createFolder)(const wchar_t *path);  // with every missing parent
  // Whether path can be opened for writing, asked
  // without changing a file that exists: None, ReadOnlyFile, AccessDenied,
  // InUse, NoFolder or Unwritable.
  SaveObstacle (*checkWritable)(const wchar_t *path);
  // The bytes that the user may still write on the volume of folder; false
  // when the system does not say.
  bool (*freeBytes)(const wchar_t *folder, std::uint64_t *bytes);
  std::uint64_t (*fileBytes)(const wchar_t *path);  // the file's size; 0 when there is none
  // Milliseconds since the user's last key press or mouse input.
  std::uint32_t (*idleMilliseconds)();
  bool (*keysPending)();                            // keyboard input waits in this thread's queue
  UINT_PTR (*startTimer)(UINT periodMilliseconds);  // 0 when no timer could be made
  void (*stopTimer)(UINT_PTR timerId);
  void (*showError)(const wchar_t *text, const wchar_t *caption);
};

extern const EditorPort *g_editorPort;
extern const ProfilePort *g_profilePort;
extern const SystemPort *g_systemPort;
