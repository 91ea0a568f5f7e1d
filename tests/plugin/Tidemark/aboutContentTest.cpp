// SPDX-License-Identifier: MIT
// The about box's message and caption from the plug-in's version block.
#include <gtest/gtest.h>

#include <string>

#include "aboutContent.h"
#include "aboutText.h"
#include "simulatedHost.h"

namespace quilltest::tidemark {

namespace {

// Checks that aboutContent turns the simulated host's internal name and version strings into the
// message and caption.
class AboutContentTest : public SimulatedEditorTest {};

TEST_F(AboutContentTest, ComposedFromTheVersionBlock) {
  g_simulatedStructRec.versionStrings = {
      {L"ProductVersion", L"1, 6, 0, 0"}, {L"LegalCopyright", L"the makers"}, {L"FileDescription", L"Saves files."}};
  const std::wstring date = buildDateText(__DATE__);
  const AboutContent about = aboutContent();
  // Version 1, 6, 0, 0 is read as 1.6 and printed with two decimals as 1.60.
  EXPECT_EQ(std::wstring(about.message), L"Tidemark by the makers\n\nv1.60 (build " + date + L")\n\nSaves files.");
  EXPECT_EQ(std::wstring(about.caption), L"Tidemark");
}

TEST_F(AboutContentTest, UnreadableVersionBlockGivesEmptyFields) {
  // Without an internal name the caption is empty and the version falls back to 0.00, while the
  // date still comes from __DATE__.
  g_simulatedStructRec.internalName.clear();
  const AboutContent about = aboutContent();
  EXPECT_EQ(std::wstring(about.message), L" by \n\nv0.00 (build " + std::wstring(buildDateText(__DATE__)) + L")\n\n");
  EXPECT_EQ(std::wstring(about.caption), L"");
}

}  // namespace

}  // namespace quilltest::tidemark
