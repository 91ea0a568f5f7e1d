#include <stdio.h>
#include <string.h>

#include "crewroll.h"
#include "common/recordLayout.h"

enum {
  SECOND_LINE_COLUMN = 9,
  THIRD_LINE_COLUMN = 20,
  TIME_TEXT_SIZE = 30,
  PATTERN_TEXT_SIZE = 16,
};

void funcPrintColumnBreak(int column) {
  if (column == SECOND_LINE_COLUMN) printf("\n\x1b[47m\x1b[30m");
  if (column == THIRD_LINE_COLUMN) printf("\x1b[0m\n");
}

void funcEndBlock(void) {
  puts("\n");
}

void funcPrintPageHeader(void) {
  puts("\n\n\t\t\t\t\tMASTERFILE LISTING\n");
  putchar('\n');
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    funcPrintColumnBreak(column);
    printf("%*s   ", g_listingColumns[column].width, g_listingColumns[column].caption);
  }
  funcEndBlock();
}

static void funcPrintValue(const ListingColumn *column, const unsigned char *value) {
  const int width = column->width;
  char text[TIME_TEXT_SIZE];
  switch (column->type) {
    case 'c': printf("%*c   ", width, (char)value[0]); break;
    case 'i': printf("%*d   ", width, funcLoadInt32(value)); break;
    case 's': printf("%*.*s   ", width, column->bytes, (const char *)value); break;
    case 'f': {
      const uint32_t bits = (uint32_t)funcLoadLittleEndian(value, 4);
      float number;
      memcpy(&number, &bits, sizeof number);
      printf("%*.2f   ", width, (double)number);
      break;
    }
    case 'n':
    case 'd':
      funcFormatByPattern(value, column->bytes, column->type == 'n' ? "(###)###-####" : "####/##/##", text,
                          PATTERN_TEXT_SIZE);
      printf("%*s   ", width, text);
      break;
    case 't':
      funcFormatLastUpdated((int64_t)funcLoadLittleEndian(value, 8), text, sizeof text);
      printf("%*s   ", width, text);
      break;
  }
}

void funcPrintRecordRow(const unsigned char *record) {
  const unsigned char *value = record;
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    funcPrintColumnBreak(column);
    funcPrintValue(&g_listingColumns[column], value);
    value += g_listingColumns[column].bytes;
  }
  funcEndBlock();
}
