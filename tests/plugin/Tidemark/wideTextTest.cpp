// SPDX-License-Identifier: MIT
// The path operations that the core uses in place of the system's.
#include <gtest/gtest.h>

#include <string>

#include "hostTypes.h"
#include "wideText.h"

namespace quilltest::tidemark {

namespace {

// Checks the core's path and text helpers on literal inputs, with no simulated host. Three tests
// share this row type; those whose helper takes only a path leave the element null. The helpers
// work in place, so each row is first copied into a writable buffer.
struct PathCase {
  const wchar_t *path;
  const wchar_t *element;
  const wchar_t *expected;
};

// A backslash is added only when neither side brings one, and an empty element adds none.
TEST(WideTextTest, AppendPathJoinsWithOneBackslash) {
  const PathCase cases[] = {
      {L"D:\\Saved", L"new 1", L"D:\\Saved\\new 1"},
      {L"D:\\Saved\\", L"new 1", L"D:\\Saved\\new 1"},
      {L"D:\\Saved", L"\\new 1", L"D:\\Saved\\new 1"},
      {L"", L"new 1", L"new 1"},
      {L"D:\\Saved", L"", L"D:\\Saved"},
  };
  for (const PathCase &row : cases) {
    wchar_t path[pathCapacity];
    funcCopyText(path, pathCapacity, row.path);
    EXPECT_TRUE(funcAppendPath(path, pathCapacity, row.element));
    EXPECT_EQ(std::wstring(path), row.expected) << row.path << L" + " << row.element;
  }
}

// The root keeps its backslash because "C:" alone would mean the current folder of that drive. A
// bare file name leaves an empty path.
TEST(WideTextTest, RemoveFileSpecKeepsRoots) {
  const PathCase cases[] = {
      {L"C:\\Program Files\\Notepad++\\notepad++.exe", nullptr, L"C:\\Program Files\\Notepad++"},
      {L"C:\\notepad++.exe", nullptr, L"C:\\"},
      {L"\\notepad++.exe", nullptr, L"\\"},
      {L"notepad++.exe", nullptr, L""},
  };
  for (const PathCase &row : cases) {
    wchar_t path[pathCapacity];
    funcCopyText(path, pathCapacity, row.path);
    funcRemoveFileSpec(path);
    EXPECT_EQ(std::wstring(path), row.expected) << row.path;
  }
}

// A dot in a folder name does not count, nor does one with a blank after it, as in "odd. name".
TEST(WideTextTest, ExtensionIsTheLastDotOfTheLastElement) {
  const PathCase cases[] = {
      {L"C:\\Notes\\todo.txt", nullptr, L".txt"}, {L"C:\\Notes\\README", nullptr, L""},
      {L"C:\\My.Notes\\README", nullptr, L""},    {L"C:\\Notes\\archive.tar.gz", nullptr, L".gz"},
      {L"C:\\Notes\\odd. name", nullptr, L""},
  };
  for (const PathCase &row : cases) {
    wchar_t path[pathCapacity];
    funcCopyText(path, pathCapacity, row.path);
    EXPECT_EQ(std::wstring(funcFindExtension(path)), row.expected) << row.path;
  }
}

TEST(WideTextTest, AddExtensionOnlyWhenThereIsNone) {
  wchar_t path[pathCapacity] = L"C:\\config\\Tidemark";
  EXPECT_TRUE(funcAddExtension(path, pathCapacity, L".ini"));
  EXPECT_EQ(std::wstring(path), L"C:\\config\\Tidemark.ini");
  // Repeating the call succeeds and changes nothing, so success does not mean that an extension
  // was added.
  EXPECT_TRUE(funcAddExtension(path, pathCapacity, L".ini"));
  EXPECT_EQ(std::wstring(path), L"C:\\config\\Tidemark.ini");
}

TEST(WideTextTest, TextThatDoesNotFitLeavesTheBufferUnchanged) {
  wchar_t path[8] = L"C:\\ab";
  EXPECT_FALSE(funcAppendText(path, 8, L"cde"));
  // 5 characters, a backslash and 2 more need 9 places with the terminator. The refusal must not
  // leave the joining backslash behind.
  EXPECT_FALSE(funcAppendPath(path, 8, L"cd"));
  EXPECT_FALSE(funcCopyText(path, 8, L"C:\\abcdef"));
  EXPECT_EQ(std::wstring(path), L"C:\\ab");
  // One character less takes exactly the 8 places, which also shows that the refusals above did no
  // damage.
  EXPECT_TRUE(funcAppendPath(path, 8, L"c"));
  EXPECT_EQ(std::wstring(path), L"C:\\ab\\c");
}

TEST(WideTextTest, UnsignedFormatsLikePercentU) {
  // The largest value, 4294967295, has ten digits and needs 11 places with its terminator.
  wchar_t digits[12];
  for (std::uint32_t value : {0u, 7u, 1024u, 4294967295u}) {
    funcFormatUnsigned(value, digits);
    EXPECT_EQ(std::wstring(digits), std::to_wstring(value));
  }
}

}  // namespace

}  // namespace quilltest::tidemark
