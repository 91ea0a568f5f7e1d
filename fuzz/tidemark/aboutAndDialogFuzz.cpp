// SPDX-License-Identifier: MIT
// The plug-in's texts from version strings and dialog boxes, with arbitrary
// contents: the version number and build date read from the version block,
// the about message composed from them, a number box's value and the
// missing-folder question, the device rule of save targets. Every result
// stays within its buffer.
//
// Input (UTF-16LE texts cut at 0 units): product version, compile date (its
// low bytes), internal name, copyright, description, number box, folder.
#include <stdint.h>

#include <string>

#include "aboutText.h"
#include "dialogValues.h"
#include "fuzzHost.h"
#include "hostTypes.h"
#include "saveTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzTexts texts = funcSplitFuzzInput(data, size);
  std::string compileDate;
  for (wchar_t unit : texts.text(1)) compileDate += static_cast<char>(unit & 0xFF ? unit & 0xFF : '?');

  const double version = versionNumber(texts.text(0).c_str());
  const wchar_t *date = buildDateText(compileDate.c_str());
  funcCheckTerminated(date, messageCapacity);
  const wchar_t *message =
      aboutMessageText(texts.text(2).c_str(), texts.text(3).c_str(), version, date, texts.text(4).c_str());
  funcCheckTerminated(message, messageCapacity);

  // A number box's digits, saturated at 32 bits.
  const std::wstring &box = texts.text(5);
  uint64_t expected = 0;
  for (size_t i = 0; i < box.size() && box[i] >= L'0' && box[i] <= L'9' && expected <= UINT32_MAX; i++)
    expected = expected * 10 + static_cast<uint64_t>(box[i] - L'0');
  if (dialogNumberValue(box.c_str()) != (expected > UINT32_MAX ? UINT32_MAX : expected)) __builtin_trap();

  // The dialog reads a folder box into a path buffer.
  const std::wstring folder = texts.text(6).substr(0, pathCapacity - 1);
  funcCheckTerminated(missingFolderQuestion(folder.c_str()), messageCapacity);

  // The rule for device names reads any path.
  funcNamesDevice(folder.c_str());
  return 0;
}
