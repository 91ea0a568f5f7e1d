// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dialogValues.h"

namespace quilltest::tidemark {

namespace {

// The same rule when the dialog opens (from the settings) and after a click
// (from the controls): a stored flag counts only when positive, and only the
// folder of the selected mode takes input.
TEST(DialogEnablingTest, MinutesFollowTheirFlagAndFoldersTheirMode) {
  const struct {
    int saveOnTimer;
    std::uint32_t mode;
    bool minutes, saveFolder, recoverFolder;
  } cases[] = {
      {0, 0, false, false, false}, {1, 1, true, false, false}, {5, 2, true, true, false},
      {-1, 3, false, false, true}, {1, 4, true, false, false}, {0, 4294967295u, false, false, false},
  };
  for (const auto &c : cases) {
    const DialogEnabling enabling = funcDialogEnabling(c.saveOnTimer, c.mode);
    EXPECT_EQ(enabling.timerMinutes, c.minutes) << c.saveOnTimer << " " << c.mode;
    EXPECT_EQ(enabling.saveFolder, c.saveFolder) << c.saveOnTimer << " " << c.mode;
    EXPECT_EQ(enabling.recoverFolder, c.recoverFolder) << c.saveOnTimer << " " << c.mode;
  }
}

TEST(DialogNumberValueTest, ReadsLeadingDigitsUpTo32Bits) {
  const struct {
    const wchar_t *text;
    std::uint32_t expected;
  } cases[] = {
      {L"", 0},
      {L"0", 0},
      {L"15", 15},
      {L"007", 7},
      {L"12ab", 12},
      {L"x12", 0},
      {L"4294967295", 4294967295u},
      {L"4294967296", 4294967295u},  // beyond 32 bits: the largest value, never a wrap to 0
      {L"99999999999999999999999", 4294967295u},
  };
  for (const auto &c : cases) EXPECT_EQ(dialogNumberValue(c.text), c.expected) << c.text;
}

TEST(MissingFolderQuestionTest, NamesTheFolderAsTyped) {
  EXPECT_EQ(std::wstring(missingFolderQuestion(L"$CDIR$\\new folder")),
            L"The specified path\n\"$CDIR$\\new folder\"\n does not exist.\n"
            L"Do you want to create it?");
}

TEST(MissingFolderQuestionTest, LongestFolderTextFitsWhole) {
  const std::wstring folder(259, L'd');
  EXPECT_EQ(std::wstring(missingFolderQuestion(folder.c_str())),
            L"The specified path\n\"" + folder + L"\"\n does not exist.\nDo you want to create it?");
}

}  // namespace

}  // namespace quilltest::tidemark
