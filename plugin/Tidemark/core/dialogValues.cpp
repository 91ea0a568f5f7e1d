#include "dialogValues.h"

#include <cwchar>

#include "hostTypes.h"

namespace {

constexpr wchar_t questionPattern[] =
    L"The specified path\n\"%ls\"\n does not exist.\nDo you want to create it?";
wchar_t g_question[messageCapacity];

}  // namespace

std::uint32_t dialogNumberValue(const wchar_t *text) {
  std::uint64_t value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 + static_cast<std::uint64_t>(*text - L'0');
    if (value > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<std::uint32_t>(value);
}

const wchar_t *missingFolderQuestion(const wchar_t *folderText) {
  // A folder text holds at most a path's worth of characters, so the question fits.
  std::swprintf(g_question, messageCapacity, questionPattern, folderText);
  return g_question;
}
