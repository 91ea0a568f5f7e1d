// SPDX-License-Identifier: MIT
#include "aboutContent.h"

#include "aboutText.h"
#include "ports.h"

namespace {

// Each string is read into its own buffer: an unreadable one is empty text.
const wchar_t *funcOwnVersionString(const wchar_t *key, wchar_t (&text)[messageCapacity]) {
  // Empty beforehand, so the text is defined even when the port writes nothing.
  text[0] = L'\0';
  g_systemPort->pluginVersionString(key, text, messageCapacity);
  text[messageCapacity - 1] = L'\0';
  return text;
}

}  // namespace

AboutContent aboutContent() {
  static wchar_t s_description[messageCapacity];
  static wchar_t s_copyright[messageCapacity];
  static wchar_t s_internalName[messageCapacity];
  static wchar_t s_productVersion[messageCapacity];
  static wchar_t s_caption[messageCapacity];
  const double version = versionNumber(funcOwnVersionString(L"ProductVersion", s_productVersion));
  // The order in which these arguments are evaluated is unspecified; that does no harm because
  // each string has its own buffer.
  const wchar_t *message = aboutMessageText(
      funcOwnVersionString(L"InternalName", s_internalName), funcOwnVersionString(L"LegalCopyright", s_copyright),
      version, buildDateText(__DATE__), funcOwnVersionString(L"FileDescription", s_description));
  // The message already lies in the buffer of aboutMessageText, but the caption points straight
  // into s_caption, which therefore has to outlive this call.
  return {message, funcOwnVersionString(L"InternalName", s_caption)};
}
