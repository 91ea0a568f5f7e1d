/* SPDX-License-Identifier: MIT */
#include "utf8Text.h"

// Decodes one multibyte sequence and checks its value; the scan below steps over ASCII itself and
// calls this for other bytes.
size_t funcUtf8SequenceLength(const unsigned char *text, size_t length) {
  const unsigned char lead = text[0];
  size_t count;
  unsigned int minimum;
  if (lead >= 0xc2 && lead <= 0xdf) {
    count = 2, minimum = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    count = 3, minimum = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    count = 4, minimum = 0x10000;
  } else {
    return 0;
  }
  // Keeps the loop from reading past the end when a sequence is cut short.
  if (count > length) return 0;
  // Keeps the lead's payload bits: count 3 gives mask 0x0f.
  unsigned int codePoint = lead & (0x7f >> count);
  for (size_t i = 1; i < count; i++) {
    if ((text[i] & 0xc0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (text[i] & 0x3f);
  }
  // E0 80 80 decodes to 0, below 0x800, so it is refused here.
  if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) return 0;
  return count;
}

size_t funcFirstNonUtf8Byte(const unsigned char *text, size_t length) {
  for (size_t i = 0; i < length;) {
    if (text[i] < 0x80) {
      i++;
      continue;
    }
    const size_t sequence = funcUtf8SequenceLength(text + i, length - i);
    if (sequence == 0) return i;
    i += sequence;
  }
  return length;
}
