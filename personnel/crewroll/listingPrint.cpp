#include "crewroll.h"

#include <stdio.h>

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

void funcEndBlock(void) { puts("\n"); }

void funcPrintPageHeader(void) {
  puts("\n\n\t\t\t\t\tMASTERFILE LISTING\n");
  putchar('\n');
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    funcPrintColumnBreak(column);
    printf("%*s   ", g_listingColumns[column].shownWidth, g_listingColumns[column].caption);
  }
  funcEndBlock();
}

/* Field field of record as column shows it. */
static void funcPrintValue(const ListingColumn *column, int field, const unsigned char *record) {
  const int width = column->shownWidth;
  const int bytes = g_masterLayout[field].width;
  const unsigned char *value = funcFieldBytes(g_masterLayout, field, record);
  char text[TIME_TEXT_SIZE];
  switch (column->type) {
    case 'c': printf("%*c   ", width, (char)value[0]); break;
    case 'i': printf("%*d   ", width, funcLoadIntField(g_masterLayout, field, record)); break;
    case 's': printf("%*.*s   ", width, bytes, (const char *)value); break;
    case 'f': printf("%*.2f   ", width, (double)funcLoadFloatField(g_masterLayout, field, record)); break;
    case 'n':
    case 'd':
      funcFormatByPattern(value, bytes, column->type == 'n' ? "(###)###-####" : "####/##/##", text, PATTERN_TEXT_SIZE);
      printf("%*s   ", width, text);
      break;
    case 't':
      funcFormatLastUpdated(funcLoadTimeField(g_masterLayout, field, record), text, sizeof text);
      printf("%*s   ", width, text);
      break;
  }
}

void funcPrintRecordRow(const unsigned char *record) {
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    funcPrintColumnBreak(column);
    funcPrintValue(&g_listingColumns[column], column, record);
  }
  funcEndBlock();
}
