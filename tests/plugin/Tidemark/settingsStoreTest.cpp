// SPDX-License-Identifier: MIT
// Settings: defaults, the legacy fallback, values kept as stored, the written
// form and order, and where the ini file lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pluginRuntime.h"
#include "settingsStore.h"
#include "simulatedHost.h"

namespace quilltest::tidemark {

namespace {

const std::wstring configFolder = L"C:\\Users\\ann\\AppData\\Roaming\\Notepad++\\plugins\\config";
const std::wstring iniFile = configFolder + L"\\Tidemark.ini";

class SettingsStoreTest : public SimulatedEditorTest {
 protected:
  void SetUp() override {
    SimulatedEditorTest::SetUp();
    g_editorModelStructRec.configFolder = configFolder;
  }
  const PluginSettings &settings() { return g_runtimeStructRec.settings; }
};

TEST_F(SettingsStoreTest, NoFileGivesTheDefaults) {
  loadSettings();
  EXPECT_EQ(settings().timerMinutes, 10u);
  EXPECT_EQ(settings().saveOnActivateApp, 0);
  EXPECT_EQ(settings().saveOnTimer, 0);
  EXPECT_EQ(settings().saveCurrentFileOnly, 0);
  EXPECT_EQ(settings().namedFilesMode, NamedFilesMode::Overwrite);
  EXPECT_EQ(settings().unNamedFilesMode, UnNamedFilesMode::Ignore);
  EXPECT_EQ(std::wstring(settings().unNamedFilesSaveFolder), L"$CDIR$\\autorecover");
  EXPECT_EQ(std::wstring(settings().unNamedFilesRecoverFolder), L"$CDIR$\\autorecover");
  EXPECT_EQ(settings().maxFileSizeKb, 0u);
}

TEST_F(SettingsStoreTest, NewFileHoldsEveryKeyInWritingOrder) {
  loadSettings();
  saveSettings();
  EXPECT_EQ(funcIniText(iniFile),
            L"[Options]\n"
            L"Timer=10\n"
            L"SaveOnActivateApp=0\n"
            L"SaveOnTimer=0\n"
            L"SaveCurrentFileOnly=0\n"
            L"NamedFilesMode=1\n"
            L"UnNamedFilesMode=0\n"
            L"UnNamedFilesSaveFolder=$CDIR$\\autorecover\n"
            L"UnNamedFilesRecoverFolder=$CDIR$\\autorecover\n"
            L"MaxFileSize=0\n");
}

// Stored values and what loading makes of them; unNamedFilesMode falls back
// to the legacy key when its own is absent or -1.
TEST_F(SettingsStoreTest, StoredValuesAreReadAsTheyStand) {
  struct Case {
    const wchar_t *options;
    std::uint32_t unNamedMode;
    std::uint32_t namedMode;
    int saveOnTimer;
  };
  const Case cases[] = {
      {L"SaveNamedFiles=1\n", 1, 1, 0},
      {L"SaveNamedFiles=3\nUnNamedFilesMode=-1\n", 3, 1, 0},
      {L"SaveNamedFiles=1\nUnNamedFilesMode=2\n", 2, 1, 0},
      {L"NamedFilesMode=7\nUnNamedFilesMode=9\n", 9, 7, 0},
      {L"SaveOnTimer=5\n", 0, 1, 5},
  };
  for (const Case &row : cases) {
    SetUp();
    funcSetIniText(iniFile, std::wstring(L"[Options]\n") + row.options);
    loadSettings();
    EXPECT_EQ(static_cast<std::uint32_t>(settings().unNamedFilesMode), row.unNamedMode) << row.options;
    EXPECT_EQ(static_cast<std::uint32_t>(settings().namedFilesMode), row.namedMode) << row.options;
    EXPECT_EQ(settings().saveOnTimer, row.saveOnTimer) << row.options;
  }
}

// Unload adds the keys that the file lacks and leaves the others as they
// stand, also a flag set to 5 by hand (it reads as on all the same).
TEST_F(SettingsStoreTest, RewritingKeepsLegacyForeignAndUnchangedKeys) {
  funcSetIniText(iniFile,
                 L"[Other]\nKey=value\n"
                 L"[Options]\nSaveNamedFiles=1\nSaveOnTimer=5\nNamedFilesMode=7\nOwn=kept\n"
                 L"UnNamedFilesSaveFolder=D:\\Saved\n");
  loadSettings();
  saveSettings();
  EXPECT_EQ(funcIniText(iniFile),
            L"[Other]\nKey=value\n"
            L"[Options]\n"
            L"SaveNamedFiles=1\n"
            L"SaveOnTimer=5\n"
            L"NamedFilesMode=7\n"
            L"Own=kept\n"
            L"UnNamedFilesSaveFolder=D:\\Saved\n"
            L"Timer=10\n"
            L"SaveOnActivateApp=0\n"
            L"SaveCurrentFileOnly=0\n"
            L"UnNamedFilesMode=1\n"
            L"UnNamedFilesRecoverFolder=$CDIR$\\autorecover\n"
            L"MaxFileSize=0\n");
}

// A portable editor names a folder that it never made: the folder and its
// missing parents are made before the first key is written; an existing one
// is left alone.
TEST_F(SettingsStoreTest, MissingConfigurationFolderIsMadeBeforeWriting) {
  g_editorModelStructRec.configFolder = L"D:\\Editor\\plugins\\Config";
  loadSettings();
  saveSettings();
  EXPECT_EQ(g_simulatedStructRec.createdFolders, std::vector<std::wstring>{L"D:\\Editor\\plugins\\Config"});
  EXPECT_EQ(funcIniText(L"D:\\Editor\\plugins\\Config\\Tidemark.ini").rfind(L"[Options]\nTimer=10\n", 0), 0u);

  SetUp();
  g_simulatedStructRec.existingPaths.insert(configFolder);
  loadSettings();
  saveSettings();
  EXPECT_TRUE(g_simulatedStructRec.createdFolders.empty());
  EXPECT_EQ(g_simulatedStructRec.iniWrites.size(), 9u);
}

TEST_F(SettingsStoreTest, EditorsFolderIsUsedWithoutLookingForLocalConfiguration) {
  EXPECT_EQ(std::wstring(settingsFilePath()), iniFile);
  EXPECT_TRUE(g_simulatedStructRec.probedPaths.empty());
}

TEST_F(SettingsStoreTest, WithoutEditorAnswerLocalConfigurationDecides) {
  g_editorModelStructRec.configFolder.clear();
  g_simulatedStructRec.existingPaths.insert(L"C:\\Program Files\\Notepad++\\doLocalConf.xml");
  EXPECT_EQ(std::wstring(settingsFilePath()), L"C:\\Program Files\\Notepad++\\Plugins\\Config\\Tidemark.ini");

  SetUp();
  g_editorModelStructRec.configFolder.clear();
  EXPECT_EQ(std::wstring(settingsFilePath()),
            L"C:\\Users\\ann\\AppData\\Roaming\\Notepad++\\Plugins\\Config\\Tidemark.ini");
}

TEST_F(SettingsStoreTest, BaseNameIsTheInternalNameWithoutBlanks) {
  g_simulatedStructRec.internalName = L" Tide  mark ";
  EXPECT_EQ(std::wstring(settingsFilePath()), configFolder + L"\\Tidemark.ini");
}

TEST_F(SettingsStoreTest, PathIsComputedOnce) {
  std::wstring first = settingsFilePath();
  g_editorModelStructRec.configFolder = L"D:\\elsewhere";
  EXPECT_EQ(std::wstring(settingsFilePath()), first);
}

// A folder so long that the file's path would not fit: nothing is read from
// or written to any file, and the settings take their defaults.
TEST_F(SettingsStoreTest, PathThatDoesNotFitIsNeverUsed) {
  std::wstring longFolder = L"C:\\" + std::wstring(248, L'f');
  g_editorModelStructRec.configFolder = longFolder;
  loadSettings();
  EXPECT_EQ(settings().timerMinutes, 10u);
  saveSettings();
  EXPECT_TRUE(g_simulatedStructRec.iniWrites.empty());
  EXPECT_EQ(std::wstring(settingsFilePath()), L"");
}

// Another editor window with the same ini file: each writes only the keys
// it changed, so neither undoes the other's settings.
TEST_F(SettingsStoreTest, UnloadWritesOnlyTheKeysThatThisWindowChanged) {
  loadSettings();
  saveSettings();  // the first start writes every key
  g_runtimeStructRec.settingsPathKnown = false;
  loadSettings();
  // The other window sets the timer to 3 and exits first.
  funcSetIniText(iniFile,
                 std::wstring(funcIniText(iniFile)).replace(funcIniText(iniFile).find(L"Timer=10"), 8, L"Timer=3"));
  g_simulatedStructRec.iniWrites.clear();
  g_runtimeStructRec.settings.saveOnTimer = 1;
  std::wcscpy(g_runtimeStructRec.settings.unNamedFilesRecoverFolder, L"D:\\recover");
  saveSettings();
  EXPECT_EQ(g_simulatedStructRec.iniWrites,
            (std::vector<std::wstring>{L"SaveOnTimer=1", L"UnNamedFilesRecoverFolder=D:\\recover"}));
  EXPECT_NE(funcIniText(iniFile).find(L"Timer=3\n"), std::wstring::npos);

  // A value changed and changed back is not a change.
  g_simulatedStructRec.iniWrites.clear();
  g_runtimeStructRec.settingsAsLoaded = g_runtimeStructRec.settings;
  g_runtimeStructRec.settings.maxFileSizeKb = 5;
  g_runtimeStructRec.settings.maxFileSizeKb = 0;
  saveSettings();
  EXPECT_TRUE(g_simulatedStructRec.iniWrites.empty());
}

// The file that the plug-in makes keeps every character of a folder name; a
// file that the user made keeps its own encoding.
TEST_F(SettingsStoreTest, NewFileKeepsCharactersOutsideTheAnsiCodePage) {
  const std::wstring folder = L"C:\\tm\\Gr\u00fc\u00dfe-\u65e5\u672c";
  loadSettings();
  std::wcscpy(g_runtimeStructRec.settings.unNamedFilesRecoverFolder, folder.c_str());
  saveSettings();
  g_runtimeStructRec.settings = PluginSettings();
  loadSettings();
  EXPECT_EQ(std::wstring(settings().unNamedFilesRecoverFolder), folder);

  SetUp();
  funcSetIniText(iniFile, L"[Options]\nTimer=4\n");  // made by the user, as ANSI
  loadSettings();
  std::wcscpy(g_runtimeStructRec.settings.unNamedFilesRecoverFolder, folder.c_str());
  saveSettings();
  EXPECT_EQ(g_simulatedStructRec.unicodeIniFiles.count(iniFile), 0u);
  EXPECT_NE(funcIniText(iniFile).find(L"UnNamedFilesRecoverFolder=C:\\tm\\Gr\u00fc\u00dfe-??\n"), std::wstring::npos);
}

}  // namespace

}  // namespace quilltest::tidemark
