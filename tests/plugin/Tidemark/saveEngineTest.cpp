// SPDX-License-Identifier: MIT
// Save passes, the timer and the time-stamped copy, decided against the
// simulated editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pluginRuntime.h"
#include "saveEngine.h"
#include "timestampCopy.h"
#include "simulatedHost.h"

namespace quilltest::tidemark {

namespace {

// Drives save passes, the timer and the time-stamped copy against a simulated editor, and compares
// the requests it logged with an expected list. A test puts options into the shared runtime
// record, adds documents to one of two views, calls the engine, then reads the log as plain
// strings such as "save C:\a.txt" or "activate 0 1", where the numbers are view and document
// index. Because the logs are ordered, the tests fix the sequence of requests as well as their
// number. State lives in global records, so a test that loops over cases calls SetUp() again at
// the start of each row, or clears the log itself.
typedef std::vector<std::wstring> Actions;

// Gives the tests a known set of options: ten minutes, current file only, overwrite named files
// and leave new ones alone. A test then changes just the options it is about. With current file
// only, a pass logs no "activate" entries, so tests of the whole-editor pass must set
// saveCurrentFileOnly to 0.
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
    // The simulated editor expands $wdir$ to C:\Work, so this folder appears as C:\Work\recover in
    // the expected requests.
    std::wcscpy(settings.unNamedFilesRecoverFolder, L"$wdir$\\recover");
  }
  // Returns a reference into the global record, so a change made through it is what the next pass
  // reads.
  PluginSettings &settings() { return g_runtimeStructRec.settings; }
};

TEST_F(SaveEngineTest, NamedDocumentFollowsTheNamedMode) {
  struct Case {
    std::uint32_t mode;
    Actions expected;
  };
  // Mode 7 is no defined mode, as a damaged settings file might hold; it must act like 0 and save
  // nothing.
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
    // Only overwriting clears the modified mark. The "~" copy leaves the document modified,
    // because its own file still lacks the changes.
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
  // Modes 2 and 3 both make the missing folder first, but differ in what becomes of the document:
  // "saveas" gives it the new path, while "copy" leaves it as "new 1". Mode 9 is undefined and
  // does nothing.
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
    // No request; the user is told once, in the status bar.
    EXPECT_EQ(funcActions(), (Actions{L"status Tidemark: not saved, no folder: new 1"})) << row.folder;
    EXPECT_EQ(g_simulatedStructRec.createdFolders, (std::vector<std::wstring>{row.folder, row.folder}));
    EXPECT_TRUE(document.modified);
    EXPECT_TRUE(g_simulatedStructRec.errorBoxes.empty());
  }
}

TEST_F(SaveEngineTest, SilentlySavedDocumentIsNamedFromThenOn) {
  settings().unNamedFilesMode = UnNamedFilesMode::SaveSilently;
  // The two modes differ so that the log shows which one was applied: "saveas" comes from the
  // new-files mode, and "copy" with "~" from the named mode, which takes over once the document
  // has a full path.
  settings().namedFilesMode = NamedFilesMode::AutorecoverBeside;
  g_simulatedStructRec.existingPaths.insert(L"D:\\Saved");
  ModelDocument &document = funcAddDocument(0, L"new 1", "draft", true);
  runSavePass();
  // Marked as changed again, since a pass passes over unmodified documents and the second one
  // would otherwise prove nothing.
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
  // Passing over documents may make them current, so "activate" entries are allowed here and any
  // other request fails the test. rfind with position 0 looks only at the start of the string,
  // which makes it a prefix test.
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
  // A limit of 0 means no limit, so 5000000 bytes are saved. 4194304 KB is exactly 2^32 bytes,
  // which would wrap to 0 in 32 bits; the largest limit comes to 4398046510080 bytes.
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

// All documents of both views, focus in the second view: the focused view
// first, each view's shown document asked without being made current, every
// other document made current once; then each view gets its current
// document back and the second view has the focus again.
TEST_F(SaveEngineTest, AllDocumentsPassWithFocusInSecondView) {
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  funcAddDocument(0, L"C:\\b.txt", "b", false);
  funcAddDocument(1, L"C:\\c.txt", "c", false);
  funcAddDocument(1, L"C:\\d.txt", "d", true);
  // An added document becomes its view's current one, so view 1 would show d.txt. Setting index 0
  // puts the unmodified c.txt in front, and the pass has to switch to d.txt to find the change.
  g_editorModelStructRec.views[1].currentIndex = 0;
  g_editorModelStructRec.activeView = 1;
  g_editorModelStructRec.focus = simulatedSecondEditing;
  runSavePass();
  // View 1 comes first: c.txt is asked in place, then d.txt is made current and saved. In view 0
  // the shown b.txt is asked in place, then a.txt is made current and saved. The last two entries
  // restore b.txt and then c.txt; view 1 must be last, since activating a document also moves the
  // focus.
  EXPECT_EQ(funcActions(), (Actions{L"activate 1 1", L"save C:\\d.txt", L"activate 0 0", L"save C:\\a.txt",
                                    L"activate 0 1", L"activate 1 0"}));
  EXPECT_EQ(g_editorModelStructRec.views[0].currentIndex, 1);
  EXPECT_EQ(g_editorModelStructRec.views[1].currentIndex, 0);
  EXPECT_EQ(g_editorModelStructRec.focus, simulatedSecondEditing);
}

TEST_F(SaveEngineTest, ViewWithoutDocumentsOrCurrentIndexIsNotVisited) {
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  // An index of -1 means the view has no current document. The pass leaves out such a view
  // although it holds a modified document, because it would have nothing to restore afterwards.
  g_editorModelStructRec.views[0].currentIndex = -1;
  runSavePass();
  EXPECT_TRUE(funcActions().empty());

  g_editorModelStructRec.views[0].currentIndex = 0;
  runSavePass();
  // With a valid index the same document is saved where it is, with no "activate" before or after.
  EXPECT_EQ(funcActions(), (Actions{L"save C:\\a.txt"}));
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
  // The hook runs before the editor answers a message, so runSavePass is called again while the
  // outer pass is still waiting for its save request.
  g_simulatedStructRec.beforeEditorAnswers = [&reentries](UINT message) {
    if (message != NPPM_SAVECURRENTFILE) return;
    ++reentries;
    runSavePass();
  };
  runSavePass();
  // One nested call for each of the two saves. If a nested pass did any saving itself, it would
  // reach the hook again and the count would be higher.
  EXPECT_EQ(reentries, 2);
  EXPECT_EQ(funcActions(), (Actions{L"save C:\\b.txt", L"activate 0 0", L"save C:\\a.txt", L"activate 0 1"}));
  // The running mark must be cleared at the end, or every later pass would be taken for a nested
  // one and do nothing.
  EXPECT_FALSE(g_runtimeStructRec.savePassRunning);
}

// The longest path the editor opens takes its "~" (259 characters); a
// target that would pass 259 characters is skipped, never cut short, and
// the user is told.
TEST_F(SaveEngineTest, TargetsUpToAPathsLengthOnly) {
  settings().namedFilesMode = NamedFilesMode::AutorecoverBeside;
  const std::wstring longest = L"C:\\" + std::wstring(longestDocumentPath - 3, L'n');
  funcAddDocument(0, longest, "text", true);
  runSavePass();
  EXPECT_EQ(funcActions(), (Actions{L"copy " + longest + L"~"}));

  SetUp();
  settings().unNamedFilesMode = UnNamedFilesMode::SaveSilently;
  std::wcscpy(settings().unNamedFilesSaveFolder, (L"D:\\" + std::wstring(252, L's')).c_str());
  funcAddDocument(0, L"new 1", "text", true);
  runSavePass();
  EXPECT_EQ(funcActions(), (Actions{L"status Tidemark: not saved, name too long: new 1"}));
  EXPECT_TRUE(g_simulatedStructRec.createdFolders.empty());
}

TEST_F(SaveEngineTest, TriggersOfThePass) {
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  const UINT deactivate = 0x1C;
  // Each of the next three calls misses one condition: the option is off, the first parameter is
  // not 0, or the message is a different one. None of them may save, though the document is
  // modified all along.
  settings().saveOnActivateApp = 0;
  funcOnMainWindowMessage(deactivate, 0);
  settings().saveOnActivateApp = 1;
  funcOnMainWindowMessage(deactivate, 1);
  funcOnMainWindowMessage(0x06, 0);
  EXPECT_TRUE(funcActions().empty());
  funcOnMainWindowMessage(deactivate, 0);
  EXPECT_EQ(funcActions().size(), 1u);

  funcActions().clear();
  // The save above cleared the modified mark, so it is set again; otherwise the timer would have
  // nothing to save with its option on either.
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
  // 10 minutes are 600000 ms and 2 minutes 120000 ms. Only one timer was stopped, because the
  // first call found none running.
  EXPECT_EQ(g_simulatedStructRec.timerPeriods, (std::vector<UINT>{600000, 120000}));
  EXPECT_EQ(g_simulatedStructRec.stoppedTimers, (std::vector<UINT_PTR>{7}));
  settings().timerMinutes = 0;
  restartTimer();
  // Zero minutes turn the timer off: the old one is dropped, no new one is asked for, and this
  // counts as a choice, not a failure, so no error box appears.
  EXPECT_EQ(g_runtimeStructRec.timerId, 0u);
  EXPECT_EQ(g_simulatedStructRec.timerPeriods.size(), 2u);
  EXPECT_TRUE(g_simulatedStructRec.errorBoxes.empty());
}

TEST_F(SaveEngineTest, TimerThatCannotBeMadeIsReported) {
  // An id of 0 is how the system reports that no timer could be made. The record ends with timerId
  // 0 just as for a timer that is turned off, and only the error box tells the two apart.
  g_simulatedStructRec.nextTimerId = 0;
  restartTimer();
  EXPECT_EQ(g_runtimeStructRec.timerId, 0u);
  EXPECT_EQ(g_simulatedStructRec.errorBoxes,
            (std::vector<std::wstring>{L"Tidemark.dll: ERROR: unable to create a timer for Tidemark!"}));
}

TEST(TimerPeriodTest, MinutesBecomeMillisecondsUpToTheSystemsLargest) {
  EXPECT_EQ(funcTimerPeriod(1), 60000u);
  // 35791 minutes are 2147460000 ms, the last whole minute below 0x7FFFFFFF; one minute more gives
  // 2147520000 and is held at that largest value.
  EXPECT_EQ(funcTimerPeriod(35791), 2147460000u);
  EXPECT_EQ(funcTimerPeriod(35792), 0x7FFFFFFFu);
  // 71583 minutes are 4294980000 ms, just past 2^32. A 32-bit product would wrap to 12704 and fire
  // about every 13 seconds, so the limit has to be applied before any wrap.
  EXPECT_EQ(funcTimerPeriod(71583), 0x7FFFFFFFu);
  EXPECT_EQ(funcTimerPeriod(4294967295u), 0x7FFFFFFFu);
}

// The longest name the editor takes whole is 259 characters.
TEST_F(SaveEngineTest, TimestampedCopyKeepsTheExtension) {
  static const std::wstring longest = L"C:\\" + std::wstring(259 - 3 - 19, L'n') + L".txt";
  static const std::wstring longestCopy = L"C:\\" + std::wstring(259 - 3 - 19, L'n') + L"_20240131093005.txt";
  struct Case {
    const wchar_t *path;
    Actions expected;
  };
  const Case cases[] = {
      {L"C:\\Notes\\todo.txt", {L"copy C:\\Notes\\todo_20240131093005.txt"}},
      {L"C:\\Notes\\README", {L"copy C:\\Notes\\README_20240131093005"}},
      {L"C:\\My.Notes\\README", {L"copy C:\\My.Notes\\README_20240131093005"}},
      {L"new 1", {}},
      {longest.c_str(), {L"copy " + longestCopy}},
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

// A save that cannot succeed is not asked for: the editor would stop the
// user with its error box at every pass. The user is told once.
TEST_F(SaveEngineTest, SaveThatCannotSucceedIsNotAskedFor) {
  struct Case {
    NamedFilesMode namedMode;
    UnNamedFilesMode newMode;
    const wchar_t *document;
    const wchar_t *blocked;  // the target that checkWritable refuses
    SaveObstacle obstacle;
    const wchar_t *told;
  };
  const Case cases[] = {
      {NamedFilesMode::Overwrite, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt",
       SaveObstacle::ReadOnlyFile, L"read-only: todo.txt"},
      {NamedFilesMode::Overwrite, UnNamedFilesMode::Ignore, L"C:\\Program Files\\x\\a.ini",
       L"C:\\Program Files\\x\\a.ini", SaveObstacle::AccessDenied, L"access denied: a.ini"},
      {NamedFilesMode::AutorecoverBeside, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt~",
       SaveObstacle::InUse, L"in use: todo.txt"},
      {NamedFilesMode::AutorecoverBeside, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt~",
       SaveObstacle::ReadOnlyFile, L"read-only: todo.txt"},
      {NamedFilesMode::Ignore, UnNamedFilesMode::SaveSilently, L"new 1", L"D:\\Saved\\new 1",
       SaveObstacle::AccessDenied, L"access denied: new 1"},
      {NamedFilesMode::Ignore, UnNamedFilesMode::AutorecoverInFolder, L"new 2", L"C:\\Work\\recover\\new 2",
       SaveObstacle::Unwritable, L"cannot be written: new 2"},
  };
  for (const Case &row : cases) {
    SetUp();
    settings().namedFilesMode = row.namedMode;
    settings().unNamedFilesMode = row.newMode;
    g_simulatedStructRec.writeObstacles[row.blocked] = row.obstacle;
    ModelDocument &document = funcAddDocument(0, row.document, "text", true);
    runSavePass();
    runSavePass();
    EXPECT_EQ(funcActions(), (Actions{std::wstring(L"status Tidemark: not saved, ") + row.told})) << row.told;
    EXPECT_EQ(g_editorModelStructRec.statusText, std::wstring(L"Tidemark: not saved, ") + row.told);
    EXPECT_TRUE(document.modified);
    // It may have become writable by the next pass.
    g_simulatedStructRec.writeObstacles.clear();
    funcActions().clear();
    runSavePass();
    EXPECT_EQ(funcActions().size(), 1u) << row.told;
    EXPECT_EQ(funcActions()[0].rfind(L"status", 0), std::wstring::npos) << row.told;
  }
}

// The editor's read-only flag stops every kind of request.
TEST_F(SaveEngineTest, DocumentReadOnlyInTheEditorIsNotSaved) {
  const std::pair<NamedFilesMode, UnNamedFilesMode> modes[] = {
      {NamedFilesMode::Overwrite, UnNamedFilesMode::AskForName},
      {NamedFilesMode::AutorecoverBeside, UnNamedFilesMode::SaveSilently},
      {NamedFilesMode::AutorecoverBeside, UnNamedFilesMode::AutorecoverInFolder},
  };
  for (const auto &[namedMode, newMode] : modes) {
    SetUp();
    settings().saveCurrentFileOnly = 0;
    settings().namedFilesMode = namedMode;
    settings().unNamedFilesMode = newMode;
    funcAddDocument(0, L"C:\\Notes\\todo.txt", "text", true).readOnly = true;
    funcAddDocument(0, L"new 1", "draft", true).readOnly = true;
    runSavePass();
    runSavePass();
    EXPECT_EQ(funcActions(), (Actions{L"activate 0 0", L"activate 0 1",
                                      L"status Tidemark: 2 not saved (read-only in Notepad++): new 1, \u2026",
                                      L"activate 0 0", L"activate 0 1"}));
  }
}

// A folder for new documents that names a device exists to the system's
// existence check: it is neither made nor written into.
TEST_F(SaveEngineTest, FolderThatNamesADeviceIsNeverUsed) {
  for (const wchar_t *folder : {L"C:\\tm\\NUL", L"C:\\tm\\com1.txt", L"C:\\Con \\saved", L"\\\\.\\pipe\\x"}) {
    SetUp();
    settings().unNamedFilesMode = UnNamedFilesMode::AutorecoverInFolder;
    std::wcscpy(settings().unNamedFilesRecoverFolder, folder);
    g_simulatedStructRec.existingPaths.insert(folder);
    funcAddDocument(0, L"new 1", "draft", true);
    runSavePass();
    EXPECT_EQ(funcActions(), (Actions{L"status Tidemark: not saved, device name: new 1"})) << folder;
    EXPECT_TRUE(g_simulatedStructRec.createdFolders.empty()) << folder;
    EXPECT_TRUE(g_simulatedStructRec.writeChecks.empty()) << folder;
  }
}

// Told once per document and reason; again when the reason changes, or
// when the document could be saved in between.
TEST_F(SaveEngineTest, UserIsToldOnceUntilTheReasonChanges) {
  std::map<std::wstring, SaveObstacle> &blocked = g_simulatedStructRec.writeObstacles;
  ModelDocument &document = funcAddDocument(0, L"C:\\a.txt", "a", true);
  const std::wstring readOnly = L"status Tidemark: not saved, read-only: a.txt";
  const std::wstring inUse = L"status Tidemark: not saved, in use: a.txt";
  const struct {
    SaveObstacle obstacle;
    std::wstring expected;  // empty: nothing is said, and a None obstacle saves
  } passes[] = {
      {SaveObstacle::ReadOnlyFile, readOnly},
      {SaveObstacle::ReadOnlyFile, L""},
      {SaveObstacle::InUse, inUse},
      {SaveObstacle::InUse, L""},
      {SaveObstacle::None, L"save C:\\a.txt"},
      {SaveObstacle::InUse, inUse},
  };
  for (const auto &pass : passes) {
    blocked.clear();
    if (pass.obstacle != SaveObstacle::None) blocked[L"C:\\a.txt"] = pass.obstacle;
    document.modified = true;
    funcActions().clear();
    runSavePass();
    EXPECT_EQ(funcActions(), pass.expected.empty() ? Actions{} : Actions{pass.expected}) << pass.expected;
  }
}

// Many documents noted at once stay within the status text and the record
// of what was told.
TEST_F(SaveEngineTest, ManySkippedDocumentsStayWithinTheirBuffers) {
  settings().saveCurrentFileOnly = 0;
  for (int i = 0; i < 100; ++i) {
    const std::wstring path = L"C:\\" + std::wstring(200, L'p') + std::to_wstring(i);
    funcAddDocument(i % 2, path, "x", true);
    g_simulatedStructRec.writeObstacles[path] = SaveObstacle::InUse;
  }
  runSavePass();
  EXPECT_EQ(funcActions().back(),
            L"status Tidemark: 100 not saved (in use): " + std::wstring(200, L'p') + L"98, \u2026");
  EXPECT_EQ(g_runtimeStructRec.skipNotes.used, skipNoteCapacity);
  funcActions().clear();
  runSavePass();
  EXPECT_EQ(funcActions().back().rfind(L"status ", 0), 0u);  // the ones that gave way are told again
}

// A pass makes a document current only to look at one it cannot see or to
// save one, and restores the user's document once, at the end.
TEST_F(SaveEngineTest, PassShowsOnlyWhatItMust) {
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", false);
  funcAddDocument(1, L"C:\\b.txt", "b", false);
  runSavePass();
  EXPECT_TRUE(funcActions().empty());  // each view's shown document is asked where it is

  funcCurrentDocument(1)->modified = true;  // the other view's
  runSavePass();
  // Being shown in its view is enough to ask b.txt about changes, but not to save it: the save
  // request acts on the active document, so b.txt is activated first and a.txt gets the focus back
  // afterwards.
  EXPECT_EQ(funcActions(), (Actions{L"activate 1 0", L"save C:\\b.txt", L"activate 0 0"}));

  SetUp();
  settings().saveCurrentFileOnly = 0;
  for (int i = 0; i < 50; ++i) funcAddDocument(0, L"C:\\d" + std::to_wstring(i) + L".txt", "x", true);
  runSavePass();
  const Actions &actions = funcActions();
  // Document 49 is shown and saved in place; the other 49 are activated once each, and one more
  // activation at the end restores document 49, which makes 50.
  EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                          [](const std::wstring &action) { return action.rfind(L"activate", 0) == 0; }),
            50);
  EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                          [](const std::wstring &action) { return action.rfind(L"save", 0) == 0; }),
            50);
  EXPECT_EQ(actions.back(), L"activate 0 49");
}

TEST_F(SaveEngineTest, NothingToSaveInAnyModeLooksAtNothing) {
  settings().saveCurrentFileOnly = 0;
  settings().namedFilesMode = NamedFilesMode::Ignore;
  // An undefined mode counts as doing nothing. With named files ignored too, no document could be
  // saved, so the pass ends before it sends the editor a single query.
  settings().unNamedFilesMode = static_cast<UnNamedFilesMode>(9);
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  funcAddDocument(0, L"new 1", "b", true);
  runSavePass();
  EXPECT_TRUE(g_editorModelStructRec.queries.empty());
}

// The user asked for the copy: a copy that cannot be written is said in a box.
TEST_F(SaveEngineTest, TimestampedCopyThatCannotBeWrittenIsExplained) {
  // Either cause is enough alone: a target that cannot be written, or the editor's own read-only
  // flag with nothing in the way on disk.
  const struct {
    SaveObstacle obstacle;
    bool readOnlyInEditor;
    const wchar_t *box;
  } cases[] = {
      {SaveObstacle::AccessDenied, false,
       L"Tidemark: The time-stamped copy of todo.txt was not made: C:\\Notes\\todo_20240131093005.txt cannot be "
       L"written (access denied)."},
      {SaveObstacle::None, true,
       L"Tidemark: The time-stamped copy of todo.txt was not made: it is read-only in Notepad++."},
  };
  for (const auto &row : cases) {
    SetUp();
    if (row.obstacle != SaveObstacle::None)
      g_simulatedStructRec.writeObstacles[L"C:\\Notes\\todo_20240131093005.txt"] = row.obstacle;
    funcAddDocument(0, L"C:\\Notes\\todo.txt", "text", false).readOnly = row.readOnlyInEditor;
    copyWithTimestamp();
    // Neither a copy request nor a status message may be logged; the explanation appears in the
    // box alone.
    EXPECT_TRUE(funcActions().empty());
    EXPECT_EQ(g_simulatedStructRec.errorBoxes, std::vector<std::wstring>{row.box});
  }
}

// A note leads with the reason and the file's name; the target comes last,
// where it is another file and the part has room for it. Several documents
// give their count, reasons and as many names as fit, at least the first.
TEST_F(SaveEngineTest, NoteFitsThePartItIsShownIn) {
  const struct {
    int partWidth;  // 0: the bar cannot be measured
    int characterWidth;
    std::vector<std::pair<std::wstring, SaveObstacle>> blocked;  // documents, all modified
    std::wstring told;
  } cases[] = {
      {241,
       6,
       {{L"C:\\tm\\Reports 2027\\Quarterly\\summary.txt", SaveObstacle::AccessDenied}},
       L"Tidemark: not saved, access denied: summary.txt"},
      {505,
       6,
       {{L"C:\\tm\\Reports 2027\\Quarterly\\summary.txt", SaveObstacle::AccessDenied}},
       L"Tidemark: not saved, access denied: summary.txt"},
      {294, 6, {{L"C:\\tm\\a.txt", SaveObstacle::InUse}}, L"Tidemark: not saved, in use: a.txt (C:\\tm\\a.txt~)"},
      {293, 6, {{L"C:\\tm\\a.txt", SaveObstacle::InUse}}, L"Tidemark: not saved, in use: a.txt"},
      {0, 0, {{L"C:\\tm\\a.txt", SaveObstacle::InUse}}, L"Tidemark: not saved, in use: a.txt"},
      {456,
       6,
       {{L"C:\\tm\\ro.txt", SaveObstacle::ReadOnlyFile},
        {L"C:\\tm\\imm.txt", SaveObstacle::AccessDenied},
        {L"C:\\tm\\busy.txt", SaveObstacle::InUse},
        {L"C:\\tm\\ro2.txt", SaveObstacle::ReadOnlyFile}},
       L"Tidemark: 4 not saved (read-only, access denied, in use): ro2.txt, ro.txt, \u2026"},
      {1000,
       6,
       {{L"C:\\tm\\ro.txt", SaveObstacle::ReadOnlyFile}, {L"C:\\tm\\imm.txt", SaveObstacle::AccessDenied}},
       L"Tidemark: 2 not saved (access denied, read-only): imm.txt, ro.txt"},
      {241,
       6,
       {{L"C:\\tm\\ro.txt", SaveObstacle::ReadOnlyFile}, {L"C:\\tm\\imm.txt", SaveObstacle::AccessDenied}},
       L"Tidemark: 2 not saved (access denied, \u2026): imm.txt, \u2026"},
  };
  for (const auto &row : cases) {
    SetUp();
    settings().saveCurrentFileOnly = 0;
    settings().namedFilesMode = NamedFilesMode::AutorecoverBeside;
    g_simulatedStructRec.statusPartWidth = row.partWidth;
    g_simulatedStructRec.statusCharacterWidth = row.characterWidth;
    for (const auto &[path, obstacle] : row.blocked) {
      funcAddDocument(0, path, "x", true);
      g_simulatedStructRec.writeObstacles[path + L"~"] = obstacle;
    }
    runSavePass();
    EXPECT_EQ(g_editorModelStructRec.statusText, row.told) << row.partWidth;
  }
}

// Before each request the text must fit on the target's volume, twice its
// length and a margin of 64 KiB; a file that is rewritten gives its room
// back. A full volume is a reason like the others: told once, tried again.
TEST_F(SaveEngineTest, FullDiskIsAReasonToSkip) {
  const std::uint64_t margin = 64 * 1024;
  const struct {
    NamedFilesMode namedMode;
    UnNamedFilesMode newMode;
    const wchar_t *document;
    const wchar_t *target;
    std::uint64_t ownBytes;  // of the file at the target
    std::uint64_t freeBytes;
    bool saved;
  } cases[] = {
      {NamedFilesMode::Overwrite, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt", 0,
       2000 + margin, true},
      {NamedFilesMode::Overwrite, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt", 0,
       1999 + margin, false},
      {NamedFilesMode::Overwrite, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt", 900,
       1100 + margin, true},
      {NamedFilesMode::Overwrite, UnNamedFilesMode::Ignore, L"C:\\Notes\\todo.txt", L"C:\\Notes\\todo.txt", 0, 0,
       false},
      {NamedFilesMode::AutorecoverBeside, UnNamedFilesMode::Ignore, L"E:\\todo.txt", L"E:\\todo.txt~", 0, 1000, false},
      {NamedFilesMode::Ignore, UnNamedFilesMode::SaveSilently, L"new 1", L"D:\\Saved\\new 1", 0, 1000, false},
      {NamedFilesMode::Ignore, UnNamedFilesMode::AutorecoverInFolder, L"new 1", L"C:\\Work\\recover\\new 1", 900,
       2000 + margin, true},
  };
  for (const auto &row : cases) {
    SetUp();
    settings().namedFilesMode = row.namedMode;
    settings().unNamedFilesMode = row.newMode;
    g_simulatedStructRec.freeBytes = row.freeBytes;
    g_simulatedStructRec.fileSizes[row.target] = row.ownBytes;
    funcAddDocument(0, row.document, std::string(1000, 'x'), true);
    runSavePass();
    runSavePass();
    std::wstring folder = row.target;
    folder.erase(folder.rfind(L'\\') + (folder.rfind(L'\\') == 2 ? 1 : 0));
    EXPECT_EQ(g_simulatedStructRec.freeSpaceFolders.at(0), folder) << row.target;
    if (row.saved) {
      EXPECT_EQ(funcActions().at(0).rfind(L"status", 0), std::wstring::npos) << row.target << " " << row.freeBytes;
    } else {
      const wchar_t *name = std::wcsrchr(row.document, L'\\');
      EXPECT_EQ(funcActions(), (Actions{L"status Tidemark: not saved, disk full: " +
                                        std::wstring(name != nullptr ? name + 1 : row.document)}))
          << row.target << " " << row.freeBytes;
    }
  }
  // Saved once there is room again.
  SetUp();
  g_simulatedStructRec.freeBytes = 10;
  funcAddDocument(0, L"E:\\stick\\report.txt", "text", true);
  runSavePass();
  g_simulatedStructRec.freeBytes = UINT64_MAX;
  runSavePass();
  EXPECT_EQ(funcActions(),
            (Actions{L"status Tidemark: not saved, disk full: report.txt", L"save E:\\stick\\report.txt"}));
}

// The editor cuts a name to 259 characters: a longer one is not asked for,
// and the command says why in a box; so does a copy the disk has no room for.
TEST_F(SaveEngineTest, TimestampedCopyThatTheEditorWouldCutIsExplained) {
  const std::wstring folder = L"C:\\" + std::wstring(200, L'f');
  const struct {
    std::wstring path;
    std::uint64_t freeBytes;
    std::wstring box;
  } cases[] = {
      {folder + L"\\" + std::wstring(258 - 208, L'n') + L".txt", UINT64_MAX,
       L"Tidemark: The time-stamped copy of " + std::wstring(258 - 208, L'n') +
           L".txt was not made: its name would be longer than 259 characters."},
      {folder + L"\\" + std::wstring(245 - 208, L'n') + L".txt", UINT64_MAX,
       L"Tidemark: The time-stamped copy of " + std::wstring(245 - 208, L'n') +
           L".txt was not made: its name would be longer than 259 characters."},
      {L"E:\\todo.txt", 100,
       L"Tidemark: The time-stamped copy of todo.txt was not made: the disk of E:\\todo_20240131093005.txt is full."},
  };
  for (const auto &row : cases) {
    SetUp();
    g_simulatedStructRec.freeBytes = row.freeBytes;
    funcAddDocument(0, row.path, "text", false);
    copyWithTimestamp();
    EXPECT_TRUE(funcActions().empty()) << row.path.size();
    EXPECT_EQ(g_simulatedStructRec.errorBoxes, std::vector<std::wstring>{row.box});
  }
}

// The editor draws nothing while a pass moves through the documents: its
// windows are frozen before the first activation and drawn once at the end.
// A pass that activates nothing leaves the drawing alone.
TEST_F(SaveEngineTest, PassIsNotDrawn) {
  settings().saveCurrentFileOnly = 0;
  for (int i = 0; i < 6; ++i) funcAddDocument(i % 2, L"C:\\d" + std::to_wstring(i) + L".txt", "x", true);
  runSavePass();
  std::vector<std::wstring> expected = {L"freeze main", L"freeze view 0", L"freeze view 1"};
  expected.insert(expected.end(), 7, L"activate");  // 4 to look, 1 to save, 2 to restore
  expected.insert(expected.end(), {L"thaw view 0", L"thaw view 1", L"thaw main"});
  EXPECT_EQ(g_simulatedStructRec.drawing, expected);

  SetUp();
  settings().saveCurrentFileOnly = 0;
  funcAddDocument(0, L"C:\\a.txt", "a", true);
  funcAddDocument(1, L"C:\\b.txt", "b", false);
  runSavePass();
  settings().saveCurrentFileOnly = 1;
  runSavePass();
  EXPECT_TRUE(g_simulatedStructRec.drawing.empty());
}

// "Ask for filename": the editor's Save As dialog would take the keys the
// user types. A timer pass asks only after a pause of 5 seconds, no pass
// while keys wait; the drawing is back before the dialog opens.
TEST_F(SaveEngineTest, NewDocumentIsAskedForOnlyWhenTheUserPauses) {
  const struct {
    bool timer;
    std::uint32_t idleMilliseconds;
    bool keysPending;
    bool asked;
  } cases[] = {
      {true, 0, false, false},    {true, 4999, false, false}, {true, 5000, false, true},
      {true, 60000, true, false}, {false, 0, false, true},    {false, 60000, true, false},
  };
  for (const auto &row : cases) {
    SetUp();
    settings().saveCurrentFileOnly = 0;
    settings().unNamedFilesMode = UnNamedFilesMode::AskForName;
    g_simulatedStructRec.idleMilliseconds = row.idleMilliseconds;
    g_simulatedStructRec.keysPending = row.keysPending;
    funcAddDocument(0, L"new 1", "draft", true);
    funcAddDocument(0, L"C:\\typed.txt", "typing", true);
    g_simulatedStructRec.beforeEditorAnswers = [](UINT message) {
      if (message == NPPM_SAVECURRENTFILE) g_simulatedStructRec.drawing.push_back(L"save");
    };
    if (row.timer)
      onSaveTimer();
    else
      runSavePass();
    const Actions saved = {L"save C:\\typed.txt", L"activate 0 0", L"ask new 1", L"activate 0 1"};
    const Actions notAsked = {L"save C:\\typed.txt", L"activate 0 0", L"activate 0 1"};
    EXPECT_EQ(funcActions(), row.asked ? saved : notAsked) << row.idleMilliseconds << " " << row.keysPending;
    if (row.asked) {
      EXPECT_EQ(g_simulatedStructRec.drawing,
                (std::vector<std::wstring>{L"save", L"freeze main", L"freeze view 0", L"freeze view 1", L"activate",
                                           L"thaw view 0", L"thaw view 1", L"thaw main", L"save", L"freeze main",
                                           L"freeze view 0", L"freeze view 1", L"activate", L"thaw view 0",
                                           L"thaw view 1", L"thaw main"}));
    }
  }
}

}  // namespace

}  // namespace quilltest::tidemark
