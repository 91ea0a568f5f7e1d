/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

#include <string.h>
#include <time.h>

// Lays raw field characters into a display pattern and turns a clock value into local date text,
// both bounded by outSize.
size_t funcFormatByPattern(const unsigned char *field, int bytes, const char *pattern, char *out, size_t outSize) {
  const size_t textLength = strnlen((const char *)field, (size_t)bytes);
  size_t taken = 0;
  size_t written = 0;
  for (const char *p = pattern; *p != '\0' && written + 1 < outSize; p++) {
    if (*p != '#') {
      out[written++] = *p;
    } else if (taken < textLength) {
      out[written++] = (char)field[taken++];
    } else {
      // Literals already copied stay: "416" in "(###) ###" gives "(416) ".
      break;
    }
  }
  out[written] = '\0';
  return written;
}

void funcFormatLastUpdated(int64_t seconds, char *out, size_t outSize) {
  const time_t when = (time_t)seconds;
  struct tm local;
  // strftime also returns 0 when the text does not fit; a four-digit year needs 20 bytes.
  if (localtime_r(&when, &local) == NULL || strftime(out, outSize, "%Y/%m/%d %H:%M:%S", &local) == 0)
    snprintf(out, outSize, "%s", "W100: Warning, invalid date.");
}
