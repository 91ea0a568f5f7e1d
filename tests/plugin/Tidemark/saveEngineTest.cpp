// SPDX-License-Identifier: MIT
// Save passes, the timer and the time-stamped copy, decided against the
// simulated editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pluginRuntime.h"
#include "saveEngine.h"
#include "simulatedHost.h"

namespace quilltest::tidemark {

namespace {

typedef std::vector<std::wstring> Actions;

class SaveEngineTest : public SimulatedEditorTest {
 protected:
  void SetUp() override {
    SimulatedEditorTest::SetUp();
    PluginSettings &settings = g_runtimeStructRec.settings;
    settings.timerMinutes = 10;
    settings.saveOnTimer = 1;
    settings.saveCurrentFileOnly = 1;
    settings.namedFilesMode = NamedFilesMode::Overwrite;
    settings.unNamedFilesMode = UnNamedFilesMode::Ignore;
    std::wcscpy(settings.unNamedFilesSaveFolder, L"D:\\Saved");
    std::wcscpy(settings.unNamedFilesRecoverFolder, L"$wdir$\\recover");
  }
  PluginSettings &settings() { return g_runtimeStructRec.settings; }
};

TEST_F(SaveEngineTest, NamedDocumentFollowsTheNamedMode) {
  struct Case {
    std::uint32_t mode;
    Actions expected;
  };
  const Case cases[] = {
      {0, {}},
      {1, {L"save C:\\Notes\\todo.txt"}},
      {2, {L"copy C:\\Notes\\todo.txt~"}},
      {7, {}},
  };
  for (const Case &row : cases) {
    SetUp();
    settings().namedFilesMode = static_cast<NamedFilesMode>(row.mode);
    ModelDocument &document = funcAddDocument(0, L"C:\\Notes\\todo.txt", "text", true);
    runSavePass();
    EXPECT_EQ(funcActions(), row.expected) << "mode " << row.mode;
    EXPECT_EQ(document.modified, row.mode != 1);
  }
}

TEST_F(SaveEngineTest, NewDocumentFollowsTheNewFilesMode) {
  struct Case {
    std::uint32_t mode;
    Actions expected;
    std::vector<std::wstring> created;
    std::wstring pathAfter;
  };
  const Case cases[] = {
      {0, {}, {}, L"new 1"},
      {1, {L"ask new 1"}, {}, L"new 1"},
      {2, {L"saveas D:\\Saved\\new 1"}, {L"D:\\Saved"}, L"D:\\Saved\\new 1"},
      {3, {L"copy C:\\Work\\recover\\new 1"}, {L"C:\\Work\\recover"}, L"new 1"},
      {9, {}, {}, L"new 1"},
  };
  for (const Case &row : cases) {
    SetUp();
    settings().unNamedFilesMode = static_cast<UnNamedFilesMode>(row.mode);
    ModelDocument &document = funcAddDocument(0, L"new 1", "draft", true);
    runSavePass();
    EXPECT_EQ(funcActions(), row.expected) << "mode " << row.mode;
    EXPECT_EQ(g_simulatedStructRec.createdFolders, row.created) << "mode " << row.mode;
    EXPECT_EQ(document.path, row.pathAfter) << "mode " << row.mode;
  }
}

// A folder that cannot be made (below a file, no right to create it): the
// document is skipped without a save request, so the editor shows no error
// box, and the folder is tried again at the next pass.
TEST_F(SaveEngineTest, NewDocumentIsSkippedWhenItsFolderCannotBeMade) {
  struct Case {
    UnNamedFilesMode mode;
    std::wstring folder;
  };
  const Case cases[] = {
      {UnNamedFilesMode::SaveSilently, L"D:\\Saved"},
      {UnNamedFilesMode::AutorecoverInFolder, L"C:\\Work\\recover"},
  };
  for (const Case &row : cases) {
    SetUp();
    settings().unNamedFilesMode = row.mode;
    g_simulatedStructRec.uncreatableFolders.insert(row.folder);
    ModelDocument &document = funcAddDocument(0, L"new 1", "draft", true);
    runSavePass();
    runSavePass();
    EXPECT_TRUE(funcActions().empty()) << row.folder;
    EXPECT_EQ(g_simulatedStructRec.createdFolders, (std::vector<std::wstring>{row.folder, row.folder}));
    EXPECT_TRUE(document.modified);
    EXPECT_TRUE(g_simulatedStructRec.errorBoxes.empty());
  }
}

TEST_F(SaveEngineTest, SilentlySavedDocumentIsNamedFromThenOn) {
  settings().unNamedFilesMode = UnNamedFilesMode::SaveSilently;
  settings().namedFilesMode = NamedFilesMode::AutorecoverBeside;
  g_simulatedStructRec.existingPaths.insert(L"D:\\Saved");
  ModelDocument &document = funcAddDocument(0, L"new 1", "draft", true);
  runSavePass();
  document.modified = true;
  runSavePass();
  EXPECT_EQ(funcActions(), (Actions{L"saveas D:\\Saved\\new 1", L"copy D:\\Saved\\new 1~"}));
  EXPECT_TRUE(g_simulatedStructRec.createdFolders.empty());
}

TEST_F(SaveEngineTest, UnmodifiedDocumentIsNeverSaved) {
  settings().namedFilesMode = NamedFilesMode::Overwrite;
  settings().unNamedFilesMode = UnNamedFilesMode::SaveSilently;
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\Notes\\todo.txt", "text", false);
  funcAddDocument(1, L"new 1", "text", false);
  runSavePass();
  for (const std::wstring &action : funcActions()) EXPECT_EQ(action.rfind(L"activate ", 0), 0u) << action;
}

// maxFileSizeKb 1: exactly 1024 bytes are saved, 1025 skipped. Limits whose
// byte count passes 32 bits are compared without overflow.
TEST_F(SaveEngineTest, SizeLimitInKilobytes) {
  struct Case {
    std::uint32_t limitKb;
    std::size_t bytes;
    bool saved;
  };
  const Case cases[] = {
      {1, 1024, true}, {1, 1025, false}, {0, 5000000, true}, {4194304, 1025, true}, {4294967295u, 1025, true},
  };
  for (const Case &row : cases) {
    SetUp();
    settings().maxFileSizeKb = row.limitKb;
    funcAddDocument(0, L"C:\\Notes\\todo.txt", std::string(row.bytes, 'x'), true);
    runSavePass();
    EXPECT_EQ(funcActions().size(), row.saved ? 1u : 0u) << row.limitKb << " KB, " << row.bytes << " bytes";
  }
}

// All documents of both views, focus in the second view: every document is
// visited, each view gets its current document back, and the second view
// has the focus again.
TEST_F(SaveEngineTest, AllDocumentsPassWithFocusInSecondView) {
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  funcAddDocument(0, L"C:\\b.txt", "b", false);
  funcAddDocument(1, L"C:\\c.txt", "c", false);
  funcAddDocument(1, L"C:\\d.txt", "d", true);
  g_editorModelStructRec.views[1].currentIndex = 0;
  g_editorModelStructRec.activeView = 1;
  g_editorModelStructRec.focus = simulatedSecondEditing;
  runSavePass();
  EXPECT_EQ(funcActions(),
            (Actions{L"activate 0 0", L"save C:\\a.txt", L"activate 0 1", L"activate 0 1", L"activate 1 0",
                     L"activate 1 1", L"save C:\\d.txt", L"activate 1 0", L"activate 1 0"}));
  EXPECT_EQ(g_editorModelStructRec.views[0].currentIndex, 1);
  EXPECT_EQ(g_editorModelStructRec.views[1].currentIndex, 0);
  EXPECT_EQ(g_editorModelStructRec.focus, simulatedSecondEditing);
}

TEST_F(SaveEngineTest, ViewWithoutDocumentsOrCurrentIndexIsNotVisited) {
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  g_editorModelStructRec.views[0].currentIndex = -1;
  runSavePass();
  EXPECT_TRUE(funcActions().empty());

  g_editorModelStructRec.views[0].currentIndex = 0;
  runSavePass();
  EXPECT_EQ(funcActions(), (Actions{L"activate 0 0", L"save C:\\a.txt", L"activate 0 0", L"activate 0 0"}));
}

TEST_F(SaveEngineTest, CurrentFileOnlyLooksAtTheActiveDocument) {
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  funcAddDocument(1, L"C:\\b.txt", "b", true);
  g_editorModelStructRec.activeView = 1;
  g_editorModelStructRec.focus = simulatedSecondEditing;
  runSavePass();
  EXPECT_EQ(funcActions(), (Actions{L"save C:\\b.txt"}));
}

// A host dialog's message loop during a save can dispatch another trigger.
TEST_F(SaveEngineTest, PassStartedDuringAPassDoesNothing) {
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  funcAddDocument(0, L"C:\\b.txt", "b", true);
  int reentries = 0;
  g_simulatedStructRec.beforeEditorAnswers = [&reentries](UINT message) {
    if (message != NPPM_SAVECURRENTFILE) return;
    ++reentries;
    runSavePass();
  };
  runSavePass();
  EXPECT_EQ(reentries, 2);
  EXPECT_EQ(funcActions(), (Actions{L"activate 0 0", L"save C:\\a.txt", L"activate 0 1", L"save C:\\b.txt",
                                    L"activate 0 1", L"activate 0 1"}));
  EXPECT_FALSE(g_runtimeStructRec.savePassRunning);
}

// A target that would pass 259 characters is skipped, never cut short.
TEST_F(SaveEngineTest, TargetLongerThanAPathIsSkipped) {
  settings().namedFilesMode = NamedFilesMode::AutorecoverBeside;
  funcAddDocument(0, L"C:\\" + std::wstring(256, L'n'), "text", true);
  runSavePass();
  EXPECT_TRUE(funcActions().empty());

  SetUp();
  settings().unNamedFilesMode = UnNamedFilesMode::SaveSilently;
  std::wcscpy(settings().unNamedFilesSaveFolder, (L"D:\\" + std::wstring(252, L's')).c_str());
  funcAddDocument(0, L"new 1", "text", true);
  runSavePass();
  EXPECT_TRUE(funcActions().empty());
  EXPECT_TRUE(g_simulatedStructRec.createdFolders.empty());
}

TEST_F(SaveEngineTest, TriggersOfThePass) {
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  const UINT deactivate = 0x1C;
  settings().saveOnActivateApp = 0;
  funcOnMainWindowMessage(deactivate, 0);
  settings().saveOnActivateApp = 1;
  funcOnMainWindowMessage(deactivate, 1);
  funcOnMainWindowMessage(0x06, 0);
  EXPECT_TRUE(funcActions().empty());
  funcOnMainWindowMessage(deactivate, 0);
  EXPECT_EQ(funcActions().size(), 1u);

  funcActions().clear();
  funcCurrentDocument(0)->modified = true;
  settings().saveOnTimer = 0;
  onSaveTimer();
  EXPECT_TRUE(funcActions().empty());
  settings().saveOnTimer = 1;
  onSaveTimer();
  EXPECT_EQ(funcActions().size(), 1u);
}

TEST_F(SaveEngineTest, RestartTimerReplacesTheTimer) {
  restartTimer();
  settings().timerMinutes = 2;
  restartTimer();
  EXPECT_EQ(g_simulatedStructRec.timerPeriods, (std::vector<UINT>{600000, 120000}));
  EXPECT_EQ(g_simulatedStructRec.stoppedTimers, (std::vector<UINT_PTR>{7}));
  settings().timerMinutes = 0;
  restartTimer();
  EXPECT_EQ(g_runtimeStructRec.timerId, 0u);
  EXPECT_EQ(g_simulatedStructRec.timerPeriods.size(), 2u);
  EXPECT_TRUE(g_simulatedStructRec.errorBoxes.empty());
}

TEST_F(SaveEngineTest, TimerThatCannotBeMadeIsReported) {
  g_simulatedStructRec.nextTimerId = 0;
  restartTimer();
  EXPECT_EQ(g_runtimeStructRec.timerId, 0u);
  EXPECT_EQ(g_simulatedStructRec.errorBoxes,
            (std::vector<std::wstring>{L"Tidemark.dll: ERROR: unable to create a timer for Tidemark!"}));
}

TEST(TimerPeriodTest, MinutesBecomeMillisecondsUpToTheSystemsLargest) {
  EXPECT_EQ(funcTimerPeriod(1), 60000u);
  EXPECT_EQ(funcTimerPeriod(35791), 2147460000u);
  EXPECT_EQ(funcTimerPeriod(35792), 0x7FFFFFFFu);
  EXPECT_EQ(funcTimerPeriod(71583), 0x7FFFFFFFu);
  EXPECT_EQ(funcTimerPeriod(4294967295u), 0x7FFFFFFFu);
}

TEST_F(SaveEngineTest, TimestampedCopyKeepsTheExtension) {
  static const std::wstring tooLong = L"C:\\" + std::wstring(240, L'n') + L".txt";
  struct Case {
    const wchar_t *path;
    Actions expected;
  };
  const Case cases[] = {
      {L"C:\\Notes\\todo.txt", {L"copy C:\\Notes\\todo_20240131093005.txt"}},
      {L"C:\\Notes\\README", {L"copy C:\\Notes\\README_20240131093005"}},
      {L"C:\\My.Notes\\README", {L"copy C:\\My.Notes\\README_20240131093005"}},
      {L"new 1", {}},
      {tooLong.c_str(), {}},
  };
  for (const Case &row : cases) {
    SetUp();
    settings().namedFilesMode = NamedFilesMode::Ignore;
    ModelDocument &document = funcAddDocument(0, row.path, "text", false);
    copyWithTimestamp();
    EXPECT_EQ(funcActions(), row.expected) << row.path;
    EXPECT_EQ(document.path, row.path);
  }
}

}  // namespace

}  // namespace quilltest::tidemark
