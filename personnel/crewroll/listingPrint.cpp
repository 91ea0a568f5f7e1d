#include "crewroll.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common/recordLayout.h"

enum {
  SECOND_LINE_COLUMN = 9,
  THIRD_LINE_COLUMN = 20,
  TIME_TEXT_SIZE = 30,
  PATTERN_TEXT_SIZE = 16,
  STORED_TEXT_SIZE = 32,
};

bool g_listingInColour = true;

void funcChooseListingColours(void) {
  const char *noColor = getenv("NO_COLOR");
  g_listingInColour = noColor == NULL || noColor[0] == '\0';
}

void funcPrintColumnBreak(int column) {
  if (column == SECOND_LINE_COLUMN) fputs(g_listingInColour ? "\n\x1b[47m\x1b[30m" : "\n", stdout);
  if (column == THIRD_LINE_COLUMN) fputs(g_listingInColour ? "\x1b[0m\n" : "\n", stdout);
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

/* "%*s   " of a stored text of length bytes, its control bytes shown. */
static void funcPrintStoredText(const unsigned char *text, size_t length, int width) {
  char shown[STORED_TEXT_SIZE];
  if (length > sizeof shown - 1) length = sizeof shown - 1;
  for (size_t i = 0; i < length; i++) shown[i] = funcShownByte(text[i]);
  shown[length] = '\0';
  printf("%*s   ", width, shown);
}

/* Field field of record as column shows it. */
static void funcPrintValue(const ListingColumn *column, int field, const unsigned char *record) {
  const int width = column->shownWidth;
  const int bytes = g_masterLayout[field].width;
  const unsigned char *value = funcFieldBytes(g_masterLayout, field, record);
  char text[TIME_TEXT_SIZE];
  switch (column->type) {
    case 'c': printf("%*c   ", width, funcShownByte(value[0])); break;
    case 'i': printf("%*d   ", width, funcLoadIntField(g_masterLayout, field, record)); break;
    case 's': funcPrintStoredText(value, strnlen((const char *)value, (size_t)bytes), width); break;
    case 'f': printf("%*.2f   ", width, (double)funcLoadFloatField(g_masterLayout, field, record)); break;
    case 'n':
    case 'd':
      funcFormatByPattern(value, bytes, column->type == 'n' ? "(###)###-####" : "####/##/##", text, PATTERN_TEXT_SIZE);
      funcPrintStoredText((const unsigned char *)text, strlen(text), width);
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
