// SPDX-License-Identifier: MIT
// Folder texts with $variables$ and %environment% references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pathVariables.h"
#include "simulatedHost.h"

namespace quilltest::tidemark {

namespace {

// Checks the expansion of folder texts through expandPathVariables against a simulated editor, and
// the replaceAllIgnoreCase step directly on local buffers. The fixture supplies one current
// document, whose path and word the tests change before expanding again. The expected program
// folder, work folder, clock and TEMP are not set here, so they rest on SimulatedEditorTest. The
// editor model also records each request, which lets a test check the order of the questions as
// well as the resulting text.
class PathVariablesTest : public SimulatedEditorTest {
 protected:
  void SetUp() override {
    SimulatedEditorTest::SetUp();
    funcAddDocument(0, L"C:\\Notes\\todo.txt", "text", true).currentWord = L"abc";
  }
  // A null result becomes the text "(null)", because building a std::wstring from a null pointer
  // is undefined; tests can then expect a refusal like any other text.
  static std::wstring expand(const std::wstring &text) {
    const wchar_t *result = expandPathVariables(text.c_str());
    return result != nullptr ? result : L"(null)";
  }
};

TEST_F(PathVariablesTest, EveryVariableInAnyCase) {
  struct Case {
    const wchar_t *text;
    const wchar_t *expected;
  };
  const Case cases[] = {
      {L"$fullpath$", L"C:\\Notes\\todo.txt"},
      {L"$DIR$\\backup", L"C:\\Notes\\backup"},
      {L"$name$$Ext$", L"todo.txt"},
      {L"$word$", L"abc"},
      {L"$nppdir$", L"C:\\Program Files\\Notepad++"},
      {L"$pdir$", L"C:\\Program Files\\Notepad++\\Plugins"},
      {L"$CDIR$\\autorecover", L"C:\\Program Files\\Notepad++\\Plugins\\config\\autorecover"},
      {L"$wdir$\\out", L"C:\\Work\\out"},
      {L"D:\\$date$_$TIME$", L"D:\\20240131_093005"},
      {L"%TEMP%\\$date$", L"C:\\Temp\\20240131"},
      {L"%NOSUCHNAME%\\x", L"%NOSUCHNAME%\\x"},
      {L"D:\\plain folder", L"D:\\plain folder"},
      {L"", L""},
  };
  for (const Case &row : cases) EXPECT_EQ(expand(row.text), row.expected) << row.text;
}

// The word is asked for only when "$word$" is written in lower case; then
// every spelling is replaced.
TEST_F(PathVariablesTest, WordRuleFollowsTheLowerCaseSpelling) {
  EXPECT_EQ(expand(L"$WORD$"), L"$WORD$");
  EXPECT_EQ(expand(L"$Word$\\$word$"), L"abc\\abc");
}

TEST_F(PathVariablesTest, EditorIsAskedInOrderEvenForPlainText) {
  const std::vector<UINT> always = {NPPM_GETFULLCURRENTPATH, NPPM_GETCURRENTDIRECTORY, NPPM_GETNAMEPART,
                                    NPPM_GETEXTPART, NPPM_GETNPPDIRECTORY};
  expand(L"D:\\plain");
  EXPECT_EQ(g_editorModelStructRec.queries, always);

  g_editorModelStructRec.queries.clear();
  expand(L"$word$");
  std::vector<UINT> withWord = always;
  // Position 4 lies between NPPM_GETEXTPART and NPPM_GETNPPDIRECTORY: the word is asked for after
  // the document's parts and before the program's folder.
  withWord.insert(withWord.begin() + 4, NPPM_GETCURRENTWORD);
  EXPECT_EQ(g_editorModelStructRec.queries, withWord);
}

// A value substituted early is searched by the later steps, environment
// references included; a value holding its own variable is inserted once.
TEST_F(PathVariablesTest, SubstitutedValuesMeetOnlyTheLaterSteps) {
  funcCurrentDocument(0)->path = L"C:\\%TEMP%\\$date$\\x.txt";
  EXPECT_EQ(expand(L"$fullpath$"), L"C:\\C:\\Temp\\20240131\\x.txt");

  funcCurrentDocument(0)->currentWord = L"$word$";
  EXPECT_EQ(expand(L"$word$|$word$"), L"$word$|$word$");
  // $fullpath$ is replaced before $ext$, so the $ext$ inside the path is still found and becomes
  // ".txt", giving ".txtx.txt".
  funcCurrentDocument(0)->path = L"C:\\Notes\\$ext$x.txt";
  EXPECT_EQ(expand(L"$fullpath$"), L"C:\\Notes\\.txtx.txt");
}

TEST_F(PathVariablesTest, UnansweredRequestRemovesTheVariable) {
  // With no current document the name request yields nothing, and $name$ is replaced by an empty
  // text instead of being left in the folder.
  g_editorModelStructRec.views[0].currentIndex = -1;
  EXPECT_EQ(expand(L"D:\\$name$x"), L"D:\\x");
}

// The working text holds 519 characters: an occurrence that would not fit
// stays; a result longer than a path is no path at all.
TEST_F(PathVariablesTest, ExpansionNeverOutgrowsItsBuffers) {
  funcCurrentDocument(0)->path = L"C:\\" + std::wstring(200, L'p');
  EXPECT_EQ(expand(L"$fullpath$"), L"C:\\" + std::wstring(200, L'p'));
  // One path has 203 characters and passes; two make 406, which the working text holds but which
  // exceeds MAX_PATH (260), so the result is null.
  EXPECT_EQ(expand(L"$fullpath$$fullpath$"), L"(null)");

  wchar_t text[520] = L"$fullpath$$fullpath$$fullpath$";
  // The size counts the terminator. Two replacements give 406 characters plus the remaining 10; a
  // third would need 609, above 519, so the last variable stays.
  replaceAllIgnoreCase(text, 520, L"$fullpath$", (L"C:\\" + std::wstring(200, L'p')).c_str());
  std::wstring twice = L"C:\\" + std::wstring(200, L'p') + L"C:\\" + std::wstring(200, L'p');
  EXPECT_EQ(std::wstring(text), twice + L"$fullpath$");
}

TEST(ReplaceAllIgnoreCaseTest, ReplacesEveryOccurrenceInPlace) {
  struct Case {
    const wchar_t *text;
    const wchar_t *pattern;
    const wchar_t *replacement;
    const wchar_t *expected;
  };
  // The "aaa" row shows that inserted text is not searched again, otherwise "a" to "aa" would
  // never end. An empty pattern matches nothing.
  const Case cases[] = {
      {L"a$X$b$x$c", L"$x$", L"12", L"a12b12c"},
      {L"$x$$x$", L"$X$", L"", L""},
      {L"abc", L"", L"zz", L"abc"},
      {L"", L"$x$", L"zz", L""},
      {L"aaa", L"a", L"aa", L"aaaaaa"},
  };
  for (const Case &row : cases) {
    wchar_t text[64];
    std::wcscpy(text, row.text);
    // The return value is the caller's own buffer, edited in place.
    EXPECT_EQ(replaceAllIgnoreCase(text, 64, row.pattern, row.replacement), text);
    EXPECT_EQ(std::wstring(text), row.expected) << row.text << L" / " << row.pattern;
  }
}

TEST(ReplaceAllIgnoreCaseTest, MissingArgumentGivesNothing) {
  wchar_t text[8] = L"abc";
  EXPECT_EQ(replaceAllIgnoreCase(nullptr, 8, L"a", L"b"), nullptr);
  EXPECT_EQ(replaceAllIgnoreCase(text, 8, nullptr, L"b"), nullptr);
  EXPECT_EQ(replaceAllIgnoreCase(text, 8, L"a", nullptr), nullptr);
  EXPECT_EQ(std::wstring(text), L"abc");
}

TEST(ReplaceAllIgnoreCaseTest, OccurrenceThatWouldNotFitStays) {
  wchar_t text[8] = L"aXbXc";
  // The first replacement grows 5 characters to 7, which with the terminator fills the buffer; the
  // second would need 9.
  replaceAllIgnoreCase(text, 8, L"x", L"123");
  EXPECT_EQ(std::wstring(text), L"a123bXc");
  wchar_t shrinking[8] = L"aXXbXX";
  replaceAllIgnoreCase(shrinking, 8, L"xx", L"-");
  EXPECT_EQ(std::wstring(shrinking), L"a-b-");
}

}  // namespace

}  // namespace quilltest::tidemark
