// SPDX-License-Identifier: MIT
// A host for the plug-in's core whose every answer comes from the fuzzer's
// input: the editor's texts, the system's folders, clock and environment,
// and the profile file's keys.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The input as UTF-16 code units (two bytes each, little-endian), cut into
// texts at every 0 unit. Text i is empty when the input has fewer texts.
struct FuzzTexts {
  std::vector<std::wstring> texts;
  const std::wstring &text(size_t i) const;
};

FuzzTexts funcSplitFuzzInput(const uint8_t *data, size_t size);

// Which answer each text of the input gives, in this order.
enum FuzzAnswer {
  ANSWER_FULL_PATH,
  ANSWER_DIRECTORY,
  ANSWER_NAME_PART,
  ANSWER_EXT_PART,
  ANSWER_CURRENT_WORD,
  ANSWER_NPP_DIRECTORY,
  ANSWER_CONFIG_DIRECTORY,
  ANSWER_EXECUTABLE,
  ANSWER_CURRENT_FOLDER,
  ANSWER_APP_DATA,
  ANSWER_INTERNAL_NAME,
  ANSWER_DATE,
  ANSWER_TIME,
  ANSWER_TEMP_VARIABLE,
  ANSWER_EXISTING_PATH,  // pathExists answers yes for this path
  ANSWER_COUNT
};

// Empties the plug-in's record and installs the host, which answers from
// the texts from index firstAnswer on. An editor answer that does not fit
// fills the buffer without a terminator, as a careless editor would; the
// system's answers keep the port's contract.
void funcInstallFuzzHost(const FuzzTexts &texts, size_t firstAnswer);

// The profile file: one value per key name; a key is absent until written
// or set. Integers read as the standard decimal conversion does.
void funcSetProfileKey(const std::wstring &key, const std::wstring &value);
void funcClearProfile();

// A NUL within the first capacity units of text, or a trap.
void funcCheckTerminated(const wchar_t *text, size_t capacity);
