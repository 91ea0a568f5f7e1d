// SPDX-License-Identifier: MIT
#include "aboutText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostTypes.h"

namespace {

wchar_t g_buildDate[messageCapacity];
wchar_t g_aboutMessage[messageCapacity];

// Copies text into a static buffer, cut to its capacity.
const wchar_t *funcKeep(wchar_t (&buffer)[messageCapacity], const std::wstring &text) {
  // One place is kept for the terminator: a text of 4096 characters is cut to 4095.
  const std::size_t length = text.size() < messageCapacity ? text.size() : messageCapacity - 1;
  text.copy(buffer, length);
  buffer[length] = L'\0';
  return buffer;
}

// Going through unsigned char keeps a byte above 127 from being sign-extended into a different
// wide character.
std::wstring funcWiden(const char *text) {
  std::wstring wide;
  for (; *text != '\0'; ++text) wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  return wide;
}

bool funcIsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }
bool funcIsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads a decimal number as scanf's %f reads decimal text: blanks, an optional
// sign, digits with an optional point, an optional exponent. On success the
// cursor moves past the number.
bool funcReadDecimal(const wchar_t *&cursor, double &value) {
  const wchar_t *p = cursor;
  while (funcIsSpace(*p)) ++p;
  std::string number;
  if (*p == L'+' || *p == L'-') {
    // Only a minus is copied, because from_chars does not accept a leading plus.
    if (*p == L'-') number += '-';
    ++p;
  }
  int digits = 0;
  for (; funcIsDigit(*p); ++p, ++digits) number += static_cast<char>(*p);
  if (*p == L'.') {
    number += '.';
    for (++p; funcIsDigit(*p); ++p, ++digits) number += static_cast<char>(*p);
  }
  // A lone sign or point is no number; cursor and value are still untouched here.
  if (digits == 0) return false;
  if (*p == L'e' || *p == L'E') {
    const wchar_t *exponent = p + 1;
    const bool negative = *exponent == L'-';
    if (*exponent == L'+' || *exponent == L'-') ++exponent;
    // The exponent counts only with a digit behind it: "2e" gives 2 and leaves the cursor on the
    // "e".
    if (funcIsDigit(*exponent)) {
      number += negative ? "e-" : "e";
      for (p = exponent; funcIsDigit(*p); ++p) number += static_cast<char>(*p);
    }
  }
  // from_chars leaves value alone when the number is out of range, so the result is then 0.
  value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  cursor = p;
  return true;
}

}  // namespace

double versionNumber(const wchar_t *productVersion) {
  if (productVersion == nullptr) return 0;
  const wchar_t *cursor = productVersion;
  double parts[4] = {0, 0, 0, 0};
  if (std::wcschr(productVersion, L',') == nullptr) {
    funcReadDecimal(cursor, parts[0]);
    return parts[0];
  }
  // "%f,%f,%f,%f": reading stops at the first number or comma that is missing.
  for (int i = 0; i < 4; ++i) {
    // Blanks are skipped after a comma but not before one: "1 ,6" stops here and gives 1.
    if (i > 0 && *cursor++ != L',') break;
    if (!funcReadDecimal(cursor, parts[i])) break;
  }
  // For example, "2, 3, 4, 5" gives 2 + 0.3 + 0.04 + 0.005 = 2.345.
  return parts[0] + parts[1] / 10 + parts[2] / 100 + parts[3] / 1000;
}

const wchar_t *buildDateText(const char *compileDate) {
  static const char *const s_months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (compileDate == nullptr) return funcKeep(g_buildDate, L"");
  // In "Mar  5 2021" the first blank precedes the day and the last one the year; strtol below
  // skips the padding blank before the 5.
  const char *firstBlank = std::strchr(compileDate, ' ');
  const char *lastBlank = std::strrchr(compileDate, ' ');
  std::wstring text = funcWiden(lastBlank != nullptr ? lastBlank + 1 : compileDate) + L"-";
  char number[24];
  for (int month = 0; month < 12; ++month) {
    if (std::strncmp(compileDate, s_months[month], 3) == 0) {
      std::snprintf(number, sizeof number, "%02d", month + 1);
      text += funcWiden(number);
      break;
    }
  }
  const long day = firstBlank != nullptr ? std::strtol(firstBlank + 1, nullptr, 10) : 0;
  std::snprintf(number, sizeof number, "%02ld", day);
  return funcKeep(g_buildDate, text + L"-" + funcWiden(number));
}

const wchar_t *aboutMessageText(const wchar_t *internalName, const wchar_t *legalCopyright, double version,
                                const wchar_t *buildDate, const wchar_t *fileDescription) {
  // Fixed notation with two decimals, independent of the locale.
  char versionText[400];
  // The largest double needs 309 digits, and a sign, point and two decimals make 313 characters,
  // so the conversion fits and end.ptr is a valid place for the terminator.
  const std::to_chars_result end =
      std::to_chars(versionText, versionText + sizeof versionText - 1, version, std::chars_format::fixed, 2);
  *end.ptr = '\0';
  return funcKeep(g_aboutMessage, std::wstring(internalName) + L" by " + legalCopyright + L"\n\nv" +
                                      funcWiden(versionText) + L" (build " + buildDate + L")\n\n" + fileDescription);
}
