/* SPDX-License-Identifier: MIT */
/* The listing's blocks, built in a report block that goes to standard output
   in one write when full. A record block is a copy of a blank template with
   each value written right-aligned in its place; the caption block is built
   cell by cell. */
#include "crewroll.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>

#include "common/fatalEnd.h"
#include "common/recordLayout.h"
#include "common/reportLine.h"

enum {
  SECOND_LINE_COLUMN = 9,
  THIRD_LINE_COLUMN = 20,
  TIME_TEXT_SIZE = 30,
  PATTERN_TEXT_SIZE = 16,
  LISTING_BLOCK_SIZE = 1 << 20,
  RECORD_TEMPLATE_SIZE = 512,
  /* a block: the caption block's three lines, or a record number and the
     template with every value as wide as a value can be */
  RECORD_BLOCK_ROOM = RECORD_TEMPLATE_SIZE + (int)REPORT_LINE_SIZE + (int)LISTING_COLUMN_COUNT * (int)CELL_TEXT_SIZE,
};

static_assert((int)FIXED2_TEXT_SIZE <= (int)CELL_TEXT_SIZE && (int)PATTERN_TEXT_SIZE <= (int)CELL_TEXT_SIZE,
              "a value is formatted straight into its cell");

bool g_listingInColour = true;

void funcChooseListingColours(void) {
  const char *noColor = getenv("NO_COLOR");
  g_listingInColour = noColor == NULL || noColor[0] == '\0';
}

/* The report block and the bytes it holds. */
static char g_listingBlock[LISTING_BLOCK_SIZE];
static size_t g_listingUsed = 0;

void funcFlushListing(void) {
  if (g_listingUsed > 0) fwrite_unlocked(g_listingBlock, 1, g_listingUsed, stdout);
  g_listingUsed = 0;
}

/* Room for one more block of the listing. */
static char *funcListingRoom(void) {
  if (sizeof g_listingBlock - g_listingUsed < RECORD_BLOCK_ROOM) funcFlushListing();
  return g_listingBlock + g_listingUsed;
}

/* The separator of the three-line layout that comes before column. */
static const char *funcColumnBreak(int column) {
  if (column == SECOND_LINE_COLUMN) return g_listingInColour ? "\n\x1b[47m\x1b[30m" : "\n";
  if (column == THIRD_LINE_COLUMN) return g_listingInColour ? "\x1b[0m\n" : "\n";
  return "";
}

/* Appends one block after what line holds already (the record-number line,
   or nothing) to the report block: the 26 cells that appendCell gives, each
   line added as it ends. */
static void funcPrintBlock(ReportLine *line, void (*appendCell)(ReportLine *, int, const unsigned char *),
                           const unsigned char *record) {
  char *out = funcListingRoom();
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    if (column == SECOND_LINE_COLUMN || column == THIRD_LINE_COLUMN) {
      memcpy(out, line->text, line->length);
      out += line->length;
      funcStartLine(line);
    }
    funcAppendText(line, funcColumnBreak(column));
    appendCell(line, column, record);
  }
  funcAppendText(line, "\n\n");
  memcpy(out, line->text, line->length);
  out += line->length;
  g_listingUsed = (size_t)(out - g_listingBlock);
}

static void funcAppendCaptionCell(ReportLine *line, int column, const unsigned char *) {
  const char *caption = g_listingColumns[column].caption;
  funcAppendRightAligned(line, caption, strlen(caption), g_listingColumns[column].shownWidth);
  funcAppendBytes(line, "   ", 3);
}

/* The blank record block: the layout of the caption block with blanks in
   place of the values, and the end of each column's value in it. */
static struct {
  char text[RECORD_TEMPLATE_SIZE];
  size_t length;
  size_t valueEnd[LISTING_COLUMN_COUNT];
} g_recordTemplate;

/* Where each column's value comes from and goes to, for the template. */
struct CellPlan {
  char type;
  int offset, bytes; /* in the record */
  size_t width, valueEnd;
};
static CellPlan g_cellPlans[LISTING_COLUMN_COUNT];

static void funcBuildRecordTemplate(void) {
  size_t at = 0;
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    const char *separator = funcColumnBreak(column);
    memcpy(g_recordTemplate.text + at, separator, strlen(separator));
    at += strlen(separator);
    const size_t width = (size_t)g_listingColumns[column].shownWidth;
    memset(g_recordTemplate.text + at, ' ', width + 3);
    g_recordTemplate.valueEnd[column] = at + width;
    g_cellPlans[column] = {g_listingColumns[column].type, g_masterLayout[column].offset, g_masterLayout[column].width,
                           width, at + width};
    at += width + 3;
  }
  memcpy(g_recordTemplate.text + at, "\n\n", 2);
  g_recordTemplate.length = at + 2;
}

void funcPrintPageHeader(void) {
  static const char title[] = "\n\n\t\t\t\t\tMASTERFILE LISTING\n\n\n";
  memcpy(funcListingRoom(), title, sizeof title - 1);
  g_listingUsed += sizeof title - 1;
  ReportLine line;
  funcStartLine(&line);
  funcPrintBlock(&line, funcAppendCaptionCell, NULL);
  funcBuildRecordTemplate();
}

/* Copies length bytes of a stored text to out, its control bytes shown. */
static void funcCopyShown(char *out, const unsigned char *text, size_t length) {
  for (size_t i = 0; i < length; i++) out[i] = funcShownByte(text[i]);
}

/* The local time of the record in hand, converted once per second, and
   its length in *length. */
static const char *funcLastUpdatedText(int64_t seconds, size_t *length) {
  static int64_t convertedSecond;
  static bool converted = false;
  static char text[TIME_TEXT_SIZE];
  static size_t textLength;
  if (!converted || seconds != convertedSecond) {
    funcFormatLastUpdated(seconds, text, sizeof text);
    textLength = strlen(text);
    convertedSecond = seconds;
    converted = true;
  }
  *length = textLength;
  return text;
}

size_t funcRecordCellValue(int column, const unsigned char *record, char *out) {
  const int bytes = g_masterLayout[column].width;
  const unsigned char *value = funcFieldBytes(g_masterLayout, column, record);
  switch (g_listingColumns[column].type) {
    case 'c': funcCopyShown(out, value, 1); return 1;
    case 'i':
      return (size_t)(std::to_chars(out, out + CELL_TEXT_SIZE, funcLoadIntField(g_masterLayout, column, record)).ptr -
                      out);
    case 's': {
      const size_t length = strnlen((const char *)value, (size_t)bytes);
      funcCopyShown(out, value, length);
      return length;
    }
    case 'f': return funcFormatFixed2(out, funcLoadFloatField(g_masterLayout, column, record), 0);
    case 'n':
    case 'd': {
      const size_t length = funcFormatByPattern(
          value, bytes, g_listingColumns[column].type == 'n' ? "(###)###-####" : "####/##/##", out, PATTERN_TEXT_SIZE);
      funcCopyShown(out, (const unsigned char *)out, length);
      return length;
    }
    case 't': {
      size_t length;
      const char *text = funcLastUpdatedText(funcLoadTimeField(g_masterLayout, column, record), &length);
      memcpy(out, text, length);
      return length;
    }
  }
  return 0;
}

/* The block of record written over the template at out; returns its
   length. Texts and characters, which always fit, are shown straight into
   their places; a value wider than its column pushes the rest of the block
   to the right, as a printf width would. */
static size_t funcFillRecordTemplate(char *out, const unsigned char *record) {
  memcpy(out, g_recordTemplate.text, g_recordTemplate.length);
  size_t pushed = 0; /* bytes that wider values have added so far */
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    const CellPlan *plan = &g_cellPlans[column];
    char *const end = out + plan->valueEnd + pushed;
    const unsigned char *stored = record + plan->offset;
    if (plan->type == 'c') {
      end[-1] = funcShownByte(stored[0]);
      continue;
    }
    if (plan->type == 's') {
      const size_t length = strnlen((const char *)stored, (size_t)plan->bytes);
      funcCopyShown(end - length, stored, length);
      continue;
    }
    char value[CELL_TEXT_SIZE];
    const size_t length = funcRecordCellValue(column, record, value);
    if (length <= plan->width) {
      memcpy(end - length, value, length);
      continue;
    }
    const size_t wider = length - plan->width;
    memmove(end + wider, end, g_recordTemplate.length - plan->valueEnd);
    memcpy(end - plan->width, value, length);
    pushed += wider;
  }
  return g_recordTemplate.length + pushed;
}

void funcPrintRecordBlock(int position, const unsigned char *record) {
  static const char label[] = "record number ";
  char *const start = funcListingRoom();
  memcpy(start, label, sizeof label - 1);
  char *out = std::to_chars(start + sizeof label - 1, start + REPORT_LINE_SIZE, position).ptr;
  *out++ = '\n';
  g_listingUsed += (size_t)(out - start) + funcFillRecordTemplate(out, record);
}
