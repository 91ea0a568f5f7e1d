// SPDX-License-Identifier: MIT
// Target paths that no save may be asked for.
#include <gtest/gtest.h>

#include <string>

#include "saveTargets.h"

namespace quilltest::tidemark {

namespace {

// Feeds a table of paths to funcNamesDevice and compares each answer with the flag beside it. A
// device name counts in any element of the path, in any letter case and with an extension or
// blanks after it, so both C:\tm\nul\new 1 and AUX .log match. Near misses such as NULL, COM0 or
// COM10 must not.
TEST(NamesDeviceTest, DeviceNamesInAnyElementCaseOrExtension) {
  const struct {
    const wchar_t *path;
    bool device;
  } cases[] = {
      {L"C:\\tm\\NUL", true},
      {L"C:\\tm\\nul\\new 1", true},
      {L"NUL", true},
      {L"C:\\tm\\Con", true},
      {L"C:\\tm\\con.txt", true},
      {L"C:\\tm\\AUX .log", true},
      {L"C:\\tm\\prn", true},
      {L"C:\\COM1", true},
      {L"C:\\lpt9.txt", true},
      {L"C:\\COM\u00B9", true},
      {L"C:\\conin$", true},
      {L"C:\\CONOUT$", true},
      {L"\\\\.\\COM3", true},
      {L"\\\\.\\pipe\\x", true},
      {L"\\\\?\\C:\\tm\\NUL", true},
      {L"C:/tm/nul", true},
      {L"C:\\tm\\NULL", false},
      {L"C:\\tm\\console", false},
      {L"C:\\COM0", false},
      {L"C:\\COM10", false},
      {L"C:\\LPT", false},
      {L"C:\\tm\\nul~", false},
      {L"C:\\Notes\\todo.txt~", false},
      {L"new 1", false},
      {L"", false},
      {L"\\\\?\\C:\\Notes\\a.txt", false},
      {L"\\\\server\\share\\a", false},
  };
  // A wrong row does not end the loop, and its path is printed with the failure.
  for (const auto &c : cases) EXPECT_EQ(funcNamesDevice(c.path), c.device) << c.path;
}

}  // namespace

}  // namespace quilltest::tidemark
