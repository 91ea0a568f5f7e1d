// SPDX-License-Identifier: MIT
// Target paths that no save may be asked for, and the extended-length form.
#include <gtest/gtest.h>

#include <string>

#include "saveTargets.h"

namespace quilltest::tidemark {

namespace {

// Pins two path functions with tables of inputs and expected answers: one decides whether a path
// names a device, the other writes a path's extended-length form into the caller's buffer. Both
// are called directly with no simulated editor behind them, so a new case is one more row. The
// last test holds the exact point at which a buffer becomes too small.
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
  for (const auto &c : cases) EXPECT_EQ(funcNamesDevice(c.path), c.device) << c.path;
}

TEST(ExtendedLengthPathTest, DrivesSharesAndPathsAlreadyExtended) {
  const struct {
    const wchar_t *path;
    const wchar_t *extended;
  } cases[] = {
      {L"C:\\Notes\\a.txt", L"\\\\?\\C:\\Notes\\a.txt"},
      {L"C:/Notes/a.txt", L"\\\\?\\C:\\Notes\\a.txt"},
      {L"\\\\server\\share\\a.txt", L"\\\\?\\UNC\\server\\share\\a.txt"},
      {L"\\\\?\\C:\\Notes\\a.txt", L"\\\\?\\C:\\Notes\\a.txt"},
  };
  for (const auto &c : cases) {
    wchar_t buffer[64];
    // Asserted, not merely expected: the buffer starts uninitialised, so after a refusal there
    // would be no text to compare.
    ASSERT_TRUE(funcExtendedLengthPath(c.path, buffer, 64)) << c.path;
    EXPECT_EQ(std::wstring(buffer), c.extended);
  }
}

TEST(ExtendedLengthPathTest, PathThatDoesNotFitIsRefused) {
  wchar_t buffer[16];
  EXPECT_TRUE(funcExtendedLengthPath(L"C:\\01234567", buffer, 16));  // 15 characters
  EXPECT_EQ(std::wstring(buffer), L"\\\\?\\C:\\01234567");
  // One digit more than the path that just fitted: 12 characters plus the 4 of the prefix make 16,
  // and the terminator needs a 17th place.
  EXPECT_FALSE(funcExtendedLengthPath(L"C:\\012345678", buffer, 16));
  // As long as the drive path that fits, 11 characters, but a share grows by 6 instead of 4: 17
  // without the terminator.
  EXPECT_FALSE(funcExtendedLengthPath(L"\\\\s\\0123456", buffer, 16));
}

}  // namespace

}  // namespace quilltest::tidemark
