// SPDX-License-Identifier: MIT
// Start-up at READY, shutdown at unload, and the options dialog's OK rules,
// decided against the simulated editor.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "dialogValues.h"
#include "pluginLifecycle.h"
#include "pluginRuntime.h"
#include "simulatedHost.h"

namespace quilltest::tidemark {

namespace {

const std::wstring configFolder = L"C:\\Users\\ann\\AppData\\Roaming\\Notepad++\\plugins\\config";
const std::wstring iniFile = configFolder + L"\\Tidemark.ini";

LRESULT pluginProcedure(HWND, UINT, WPARAM, LPARAM) { return 1; }

class PluginLifecycleTest : public SimulatedEditorTest {
 protected:
  void SetUp() override {
    SimulatedEditorTest::SetUp();
    g_editorModelStructRec.configFolder = configFolder;
    g_simulatedStructRec.existingPaths.insert(configFolder);
    funcSetIniText(iniFile, L"[Options]\nTimer=3\nSaveOnTimer=1\n");
  }
};

TEST_F(PluginLifecycleTest, ReadyLoadsReplacesTheProcedureAndStartsTheTimer) {
  funcPluginNotified(1001, pluginProcedure);
  EXPECT_EQ(g_runtimeStructRec.settings.timerMinutes, 3u);
  EXPECT_EQ(g_simulatedStructRec.mainWindowProc, pluginProcedure);
  EXPECT_EQ(g_runtimeStructRec.previousWindowProc, simulatedEditorWindowProc);
  EXPECT_EQ(g_simulatedStructRec.timerPeriods, std::vector<UINT>{180000});
}

TEST_F(PluginLifecycleTest, OtherNotificationsDoNothing) {
  for (UINT code : {0u, 1000u, 1002u, 1009u, 1019u}) funcPluginNotified(code, pluginProcedure);
  EXPECT_EQ(g_simulatedStructRec.mainWindowProc, simulatedEditorWindowProc);
  EXPECT_TRUE(g_simulatedStructRec.timerPeriods.empty());
  EXPECT_TRUE(g_editorModelStructRec.queries.empty());
}

TEST_F(PluginLifecycleTest, ShutDownStopsTheTimerPutsTheProcedureBackAndWrites) {
  funcPluginReady(pluginProcedure);
  funcPluginShutDown();
  EXPECT_EQ(g_simulatedStructRec.stoppedTimers, std::vector<UINT_PTR>{7});
  EXPECT_EQ(g_simulatedStructRec.mainWindowProc, simulatedEditorWindowProc);
  // Timer and SaveOnTimer stand in the file unchanged; the keys it lacks are added.
  EXPECT_EQ(g_simulatedStructRec.iniWrites,
            (std::vector<std::wstring>{L"SaveOnActivateApp=0", L"SaveCurrentFileOnly=0", L"NamedFilesMode=1",
                                       L"UnNamedFilesMode=0", L"UnNamedFilesSaveFolder=$CDIR$\\autorecover",
                                       L"UnNamedFilesRecoverFolder=$CDIR$\\autorecover", L"MaxFileSize=0"}));
}

// Unloaded before READY: the record still holds zeros, so nothing is
// stopped, put back or written over the stored settings.
TEST_F(PluginLifecycleTest, ShutDownBeforeReadyTouchesNothing) {
  funcPluginShutDown();
  EXPECT_TRUE(g_simulatedStructRec.stoppedTimers.empty());
  EXPECT_EQ(g_simulatedStructRec.mainWindowProc, simulatedEditorWindowProc);
  EXPECT_TRUE(g_simulatedStructRec.iniWrites.empty());
  EXPECT_TRUE(g_editorModelStructRec.queries.empty());
}

// A procedure that could not be replaced is not put back; no timer
// (Timer=0) is not stopped.
TEST_F(PluginLifecycleTest, FailedReplacementAndMissingTimerAreLeftAlone) {
  funcSetIniText(iniFile, L"[Options]\nTimer=0\n");
  g_simulatedStructRec.mainWindowProc = nullptr;  // the replacement answers failure
  funcPluginReady(pluginProcedure);
  EXPECT_EQ(g_runtimeStructRec.previousWindowProc, nullptr);
  funcPluginShutDown();
  EXPECT_EQ(g_simulatedStructRec.mainWindowProc, pluginProcedure);
  EXPECT_TRUE(g_simulatedStructRec.timerPeriods.empty());
  EXPECT_TRUE(g_simulatedStructRec.stoppedTimers.empty());
}

class OptionsOkTest : public SimulatedEditorTest {};

// Only the selected new-files mode's folder is offered, and only when its
// text is not empty and its expansion is missing.
TEST_F(OptionsOkTest, OnlyTheSelectedModesMissingFolderIsOffered) {
  struct Case {
    std::uint32_t mode;
    const wchar_t *saveFolder;
    const wchar_t *recoverFolder;
    const wchar_t *offered;  // the text as typed; null: nothing is offered
    const wchar_t *expanded;
  };
  const Case cases[] = {
      {2, L"$wdir$\\made\\deep", L"$wdir$\\other", L"$wdir$\\made\\deep", L"C:\\Work\\made\\deep"},
      {3, L"$wdir$\\silent", L"%TEMP%\\$date$", L"%TEMP%\\$date$", L"C:\\Temp\\20240131"},
      {2, L"", L"$wdir$\\other", nullptr, L""},
      {2, L"$wdir$", L"$wdir$\\other", nullptr, L"C:\\Work"},
      {1, L"$wdir$\\a", L"$wdir$\\b", nullptr, L""},
      {0, L"$wdir$\\a", L"$wdir$\\b", nullptr, L""},
      {9, L"$wdir$\\a", L"$wdir$\\b", nullptr, L""},
  };
  for (const Case &row : cases) {
    SetUp();
    g_simulatedStructRec.existingPaths.insert(L"C:\\Work");
    PluginSettings settings = {};
    settings.unNamedFilesMode = static_cast<UnNamedFilesMode>(row.mode);
    std::wcscpy(settings.unNamedFilesSaveFolder, row.saveFolder);
    std::wcscpy(settings.unNamedFilesRecoverFolder, row.recoverFolder);
    const FolderOffer offer = funcFolderToOffer(settings);
    EXPECT_EQ(std::wstring(offer.typed != nullptr ? offer.typed : L"(none)"),
              std::wstring(row.offered != nullptr ? row.offered : L"(none)"))
        << "mode " << row.mode << " " << row.saveFolder;
    EXPECT_EQ(std::wstring(offer.expanded), row.expanded) << "mode " << row.mode << " " << row.saveFolder;
    EXPECT_TRUE(g_simulatedStructRec.createdFolders.empty());
  }
}

// OK stores what the controls held all at once and restarts the timer with
// the new minutes.
TEST_F(OptionsOkTest, StoringReplacesTheSettingsAndRestartsTheTimer) {
  g_runtimeStructRec.timerId = 4;
  PluginSettings settings = {};
  settings.timerMinutes = 25;
  settings.saveOnTimer = 1;
  std::wcscpy(settings.unNamedFilesSaveFolder, L"D:\\Saved");
  funcStoreDialogSettings(settings);
  EXPECT_EQ(g_runtimeStructRec.settings.timerMinutes, 25u);
  EXPECT_EQ(std::wstring(g_runtimeStructRec.settings.unNamedFilesSaveFolder), L"D:\\Saved");
  EXPECT_EQ(g_simulatedStructRec.stoppedTimers, std::vector<UINT_PTR>{4});
  EXPECT_EQ(g_simulatedStructRec.timerPeriods, std::vector<UINT>{25 * 60000});
  EXPECT_EQ(g_runtimeStructRec.timerId, 7u);
}

}  // namespace

}  // namespace quilltest::tidemark
