/* SPDX-License-Identifier: MIT */
#include "crewroll.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common/recordLayout.h"
#include "common/reportLine.h"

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

/* The separator of the three-line layout that comes before column. */
static const char *funcColumnBreak(int column) {
  if (column == SECOND_LINE_COLUMN) return g_listingInColour ? "\n\x1b[47m\x1b[30m" : "\n";
  if (column == THIRD_LINE_COLUMN) return g_listingInColour ? "\x1b[0m\n" : "\n";
  return "";
}

/* Prints one block after what line holds already (the record-number line,
   or nothing): the 26 cells that appendCell gives, each line written as it
   ends. */
static void funcPrintBlock(ReportLine *line, void (*appendCell)(ReportLine *, int, const unsigned char *),
                           const unsigned char *record) {
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    if (column == SECOND_LINE_COLUMN || column == THIRD_LINE_COLUMN) {
      funcWriteLine(line, stdout);
      funcStartLine(line);
    }
    funcAppendText(line, funcColumnBreak(column));
    appendCell(line, column, record);
  }
  funcAppendText(line, "\n\n");
  funcWriteLine(line, stdout);
}

static void funcAppendCaptionCell(ReportLine *line, int column, const unsigned char *) {
  const char *caption = g_listingColumns[column].caption;
  funcAppendRightAligned(line, caption, strlen(caption), g_listingColumns[column].shownWidth);
  funcAppendBytes(line, "   ", 3);
}

void funcPrintPageHeader(void) {
  fputs("\n\n\t\t\t\t\tMASTERFILE LISTING\n\n\n", stdout);
  ReportLine line;
  funcStartLine(&line);
  funcPrintBlock(&line, funcAppendCaptionCell, NULL);
}

/* %<width>s of a stored text of length bytes, its control bytes shown. */
static void funcAppendStoredText(ReportLine *line, const unsigned char *text, size_t length, int width) {
  char shown[STORED_TEXT_SIZE];
  if (length > sizeof shown) length = sizeof shown;
  for (size_t i = 0; i < length; i++) shown[i] = funcShownByte(text[i]);
  funcAppendRightAligned(line, shown, length, width);
}

/* %<width>d */
static void funcAppendIntCell(ReportLine *line, int32_t value, int width) {
  ReportLine digits;
  funcStartLine(&digits);
  funcAppendInt(&digits, value);
  funcAppendRightAligned(line, digits.text, digits.length, width);
}

void funcAppendRecordCell(ReportLine *line, int column, const unsigned char *record) {
  const int width = g_listingColumns[column].shownWidth;
  const int bytes = g_masterLayout[column].width;
  const unsigned char *value = funcFieldBytes(g_masterLayout, column, record);
  char text[TIME_TEXT_SIZE];
  switch (g_listingColumns[column].type) {
    case 'c': funcAppendStoredText(line, value, 1, width); break;
    case 'i': funcAppendIntCell(line, funcLoadIntField(g_masterLayout, column, record), width); break;
    case 's': funcAppendStoredText(line, value, strnlen((const char *)value, (size_t)bytes), width); break;
    case 'f': funcAppendFixed2(line, funcLoadFloatField(g_masterLayout, column, record), width); break;
    case 'n':
    case 'd':
      funcFormatByPattern(value, bytes, g_listingColumns[column].type == 'n' ? "(###)###-####" : "####/##/##", text,
                          PATTERN_TEXT_SIZE);
      funcAppendStoredText(line, (const unsigned char *)text, strlen(text), width);
      break;
    case 't':
      funcFormatLastUpdated(funcLoadTimeField(g_masterLayout, column, record), text, sizeof text);
      funcAppendRightAligned(line, text, strlen(text), width);
      break;
  }
  funcAppendBytes(line, "   ", 3);
}

void funcPrintRecordBlock(int position, const unsigned char *record) {
  ReportLine line;
  funcStartLine(&line);
  funcAppendText(&line, "record number ");
  funcAppendInt(&line, position);
  funcAppendChar(&line, '\n');
  funcPrintBlock(&line, funcAppendRecordCell, record);
}
