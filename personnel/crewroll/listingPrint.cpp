/* SPDX-License-Identifier: MIT */
/* The listing's blocks, built in the report block (reportBlock.h). A record block is a copy of a blank template with
   each value written right-aligned in its place; the caption block is built
   cell by cell. */
#include "crewroll.h"

#include <endian.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>

#include "common/reportBlock.h"
#include "common/recordLayout.h"
#include "common/reportLine.h"
#include "masterFile.h"

enum {
  SECOND_LINE_COLUMN = 9,
  THIRD_LINE_COLUMN = 20,
  TIME_TEXT_SIZE = 30,
  PATTERN_TEXT_SIZE = 16,
  SHORT_COPY_SIZE = 32, /* the most that funcCopyShort copies */
};
static_assert((int)TIME_TEXT_SIZE - 1 <= (int)SHORT_COPY_SIZE, "a time is copied by funcCopyShort");

/* How telephones and dates are shown, and the digits each takes. */
static constexpr char TELEPHONE_PATTERN[] = "(###)###-####";
static constexpr char DATE_PATTERN[] = "####/##/##";
constexpr int funcPatternDigits(const char *pattern) {
  int digits = 0;
  for (; *pattern != '\0'; pattern++) digits += *pattern == '#';
  return digits;
}
static constexpr int TELEPHONE_DIGITS = funcPatternDigits(TELEPHONE_PATTERN),
                     DATE_DIGITS = funcPatternDigits(DATE_PATTERN);

static_assert((int)FIXED2_TEXT_SIZE <= (int)CELL_TEXT_SIZE && (int)PATTERN_TEXT_SIZE <= (int)CELL_TEXT_SIZE,
              "a value is formatted straight into its cell");

/* Whether every text field, read in whole pieces of 16 bytes, ends within
   the record, and is short enough to be copied by funcCopyShort. */
constexpr bool funcTextPiecesInRecord(void) {
  for (const FieldLayout &field : g_masterLayout)
    if (field.kind == FIELD_TEXT &&
        (field.offset + (field.width + 15) / 16 * 16 > MASTER_RECORD_SIZE || field.width > SHORT_COPY_SIZE))
      return false;
  return true;
}
static_assert(funcTextPiecesInRecord(), "a text field is read in pieces within its record");

bool g_listingInColour = true;

void funcChooseListingColours(void) {
  const char *noColor = getenv("NO_COLOR");
  g_listingInColour = noColor == NULL || noColor[0] == '\0';
}

/* Room for one more block of the listing. */
static char *funcListingRoom(void) { return funcReportRoom(RECORD_BLOCK_ROOM); }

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
  char *const start = funcListingRoom();
  char *out = start;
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
  funcCommitReport((size_t)(out - start));
}

static void funcAppendCaptionCell(ReportLine *line, int column, const unsigned char *) {
  const char *caption = g_listingColumns[column].caption;
  funcAppendRightAligned(line, caption, strlen(caption), g_listingColumns[column].shownWidth);
  funcAppendBytes(line, "   ", 3);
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
      const size_t length =
          funcFormatByPattern(value, bytes, g_listingColumns[column].type == 'n' ? TELEPHONE_PATTERN : DATE_PATTERN,
                              out, PATTERN_TEXT_SIZE);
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

/* 16 bytes, compared all at once where the machine can. */
typedef unsigned char Bytes16 __attribute__((vector_size(16)));
typedef signed char Marks16 __attribute__((vector_size(16)));

/* The length of a stored text of at most bytes bytes, up to its first zero
   byte, when no control byte comes before that; -1 when one does. Reads
   the field in pieces of 16 bytes: the record has room for that. */
static ptrdiff_t funcPlainTextLength(const unsigned char *field, int bytes) {
  for (int at = 0; at < bytes; at += 16) {
    Bytes16 piece;
    memcpy(&piece, field + at, sizeof piece);
    /* the bytes below 0x20 or equal to 0x7F, the zero byte among them */
    const Marks16 marks = (piece < 0x20) | (piece == 0x7F);
    uint64_t halves[2];
    memcpy(halves, &marks, sizeof halves);
    const uint64_t low = le64toh(halves[0]), high = le64toh(halves[1]); /* their first bytes the lowest */
    if ((low | high) == 0) continue;
    const int first = at + (low != 0 ? __builtin_ctzll(low) / 8 : 8 + __builtin_ctzll(high) / 8);
    if (first >= bytes) return bytes;
    return field[first] == 0 ? first : -1;
  }
  return bytes;
}

/* Copies count bytes, at most SHORT_COPY_SIZE, in two overlapping moves: a call of
   memcpy costs more than the copy of a value. */
static void funcCopyShort(char *to, const void *from, size_t count) {
  const char *bytes = (const char *)from;
  if (count >= 16) {
    memcpy(to, bytes, 16);
    memcpy(to + count - 16, bytes + count - 16, 16);
  } else if (count >= 8) {
    memcpy(to, bytes, 8);
    memcpy(to + count - 8, bytes + count - 8, 8);
  } else if (count >= 4) {
    memcpy(to, bytes, 4);
    memcpy(to + count - 4, bytes + count - 4, 4);
  } else if (count > 0) {
    to[0] = bytes[0];
    to[count / 2] = bytes[count / 2];
    to[count - 1] = bytes[count - 1];
  }
}

/* Where each column's value comes from and goes to in the template, and
   which values fit in its width. */
struct CellPlan {
  int column;
  char type;
  int offset, bytes; /* in the record */
  size_t width, valueEnd;
  int64_t lowestFitting, highestFitting; /* integers */
  unsigned long long hundredthsFitting;  /* two-decimal values: below it */
};

/* Each writes the value of the stored field of its type so that it ends at
   end; false where it takes the general way (a control byte shown, a value
   wider than its column). */
static bool funcPlaceCharacter(char *end, const CellPlan *, const unsigned char *stored) {
  end[-1] = funcShownByte(stored[0]);
  return true;
}

static bool funcPlaceText(char *end, const CellPlan *plan, const unsigned char *stored) {
  const ptrdiff_t length = funcPlainTextLength(stored, plan->bytes);
  if (length < 0) return false;
  funcCopyShort(end - length, stored, (size_t)length);
  return true;
}

static bool funcPlaceInteger(char *end, const CellPlan *plan, const unsigned char *stored) {
  const int32_t value = funcLoadInt32(stored);
  if (value < plan->lowestFitting || value > plan->highestFitting) return false;
  if (value >= 0) {
    funcDigitsBefore(end, (unsigned long long)value);
  } else {
    *(funcDigitsBefore(end, (unsigned long long)-(int64_t)value) - 1) = '-';
  }
  return true;
}

static bool funcPlaceFixed2(char *end, const CellPlan *plan, const unsigned char *stored) {
  const long long hundredths = funcFixed2Hundredths(funcLoadFloat32(stored));
  if (hundredths < 0 || (unsigned long long)hundredths >= plan->hundredthsFitting) return false;
  funcFixed2Before(end, hundredths);
  return true;
}

/* Writes pattern ending at end, its '#' taking the characters of stored
   one after another. */
template <size_t N>
static void funcWriteWholePattern(char *end, const char (&pattern)[N], const unsigned char *stored) {
  char *out = end - (N - 1);
  for (size_t i = 0; i + 1 < N; i++) out[i] = pattern[i] == '#' ? (char)*stored++ : pattern[i];
}

/* Telephones and dates whose digits are all there, by their patterns; an
   empty date is an empty text. */
static bool funcPlaceTelephone(char *end, const CellPlan *plan, const unsigned char *stored) {
  if (funcPlainTextLength(stored, plan->bytes) < TELEPHONE_DIGITS) return false;
  funcWriteWholePattern(end, TELEPHONE_PATTERN, stored);
  return true;
}

static bool funcPlaceDate(char *end, const CellPlan *plan, const unsigned char *stored) {
  const ptrdiff_t length = funcPlainTextLength(stored, plan->bytes);
  if (length == 0) return true;
  if (length < DATE_DIGITS) return false;
  funcWriteWholePattern(end, DATE_PATTERN, stored);
  return true;
}

static bool funcPlaceTime(char *end, const CellPlan *plan, const unsigned char *stored) {
  size_t length;
  const char *text = funcLastUpdatedText((int64_t)funcLoadLittleEndian(stored, plan->bytes), &length);
  funcCopyShort(end - length, text, length);
  return true;
}

/* Whether every value of a column of type, width wide and bytes long in
   the record, that its placer writes fits in the column (numbers check
   their own). */
static bool funcPlacedValuesFit(char type, size_t width, int bytes) {
  switch (type) {
    case 'c': return width >= 1;
    case 's': return width >= (size_t)bytes;
    case 'i':
    case 'f': return true;
    case 'n': return width >= sizeof TELEPHONE_PATTERN - 1;
    case 'd': return width >= sizeof DATE_PATTERN - 1;
    case 't': return width >= TIME_TEXT_SIZE - 1;
  }
  return false;
}

/* Writes the cell's value in its place; false where it takes the general
   way. */
static bool funcPlaceCell(char *end, const CellPlan *plan, const unsigned char *stored) {
  switch (plan->type) {
    case 'c': return funcPlaceCharacter(end, plan, stored);
    case 's': return funcPlaceText(end, plan, stored);
    case 'i': return funcPlaceInteger(end, plan, stored);
    case 'f': return funcPlaceFixed2(end, plan, stored);
    case 'n': return funcPlaceTelephone(end, plan, stored);
    case 'd': return funcPlaceDate(end, plan, stored);
    case 't': return funcPlaceTime(end, plan, stored);
  }
  return false;
}

/* The blank record block: the layout of the caption block with blanks in
   place of the values; and the plan of its cells. */
static struct {
  char text[RECORD_TEMPLATE_SIZE];
  size_t length;
} g_recordTemplate;
static CellPlan g_cellPlans[LISTING_COLUMN_COUNT];

/* The plans again, gathered by type: a block in which every value fits is
   written type by type, without asking each cell its type. It pays: 168
   against 196 million instructions for 10^5 records (callgrind), 123
   against 155 ms for 10^6 (hyperfine). */
struct CellGroup {
  int count;
  CellPlan plans[LISTING_COLUMN_COUNT];
};
enum {
  CHARACTER_CELLS,
  TEXT_CELLS,
  INTEGER_CELLS,
  FIXED2_CELLS,
  TELEPHONE_CELLS,
  DATE_CELLS,
  TIME_CELLS,
  CELL_GROUP_COUNT
};
static const char g_groupTypes[CELL_GROUP_COUNT + 1] = "csifndt"; /* the type of each group */
static CellGroup g_cellGroups[CELL_GROUP_COUNT];
static bool g_everyCellGrouped; /* false: every block takes the general way */

/* 10 to the power of digits, for at most 18 digits. */
static int64_t funcPowerOfTen(size_t digits) {
  int64_t power = 1;
  for (size_t i = 0; i < digits && i < 18; i++) power *= 10;
  return power;
}

void funcLayOutRecordBlocks(void) {
  for (CellGroup &group : g_cellGroups) group.count = 0;
  g_everyCellGrouped = true;
  size_t at = 0;
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    const char *separator = funcColumnBreak(column);
    memcpy(g_recordTemplate.text + at, separator, strlen(separator));
    at += strlen(separator);
    const size_t width = (size_t)g_listingColumns[column].shownWidth;
    memset(g_recordTemplate.text + at, ' ', width + 3);
    /* integers: width digits, or a minus and one digit less; two-decimal
       values: units, point and decimals in width */
    const char type = g_listingColumns[column].type;
    const int bytes = g_masterLayout[column].width;
    g_cellPlans[column] = {column,
                           funcPlacedValuesFit(type, width, bytes) ? type : '\0', /* '\0': the general way */
                           g_masterLayout[column].offset,
                           bytes,
                           width,
                           at + width,
                           width > 0 ? 1 - funcPowerOfTen(width - 1) : 1,
                           width > 0 ? funcPowerOfTen(width) - 1 : 0,
                           width >= 4 ? (unsigned long long)funcPowerOfTen(width - 1) : 0};
    const char *group = g_cellPlans[column].type == '\0' ? NULL : strchr(g_groupTypes, g_cellPlans[column].type);
    if (group != NULL) {
      CellGroup *cells = &g_cellGroups[group - g_groupTypes];
      cells->plans[cells->count++] = g_cellPlans[column];
    } else {
      g_everyCellGrouped = false;
    }
    at += width + 3;
  }
  memcpy(g_recordTemplate.text + at, "\n\n", 2);
  g_recordTemplate.length = at + 2;
}

void funcPrintPageHeader(void) {
  funcReportText("\n\n\t\t\t\t\tMASTERFILE LISTING\n\n\n");
  ReportLine line;
  funcStartLine(&line);
  funcPrintBlock(&line, funcAppendCaptionCell, NULL);
  funcLayOutRecordBlocks();
}

/* Writes every value of group (of one type) in its place, each ending
   where the template has it; false when one takes the general way. */
template <bool (*funcPlace)(char *, const CellPlan *, const unsigned char *)>
static bool funcPlaceGroup(char *out, const CellGroup &group, const unsigned char *record) {
  /* read once: the values written, as bytes, might be the group itself */
  const CellPlan *const plans = group.plans, *const end = plans + group.count;
  for (const CellPlan *plan = plans; plan < end; plan++)
    if (!funcPlace(out + plan->valueEnd, plan, record + plan->offset)) return false;
  return true;
}

static bool funcPlaceEveryCell(char *out, const unsigned char *record) {
  return funcPlaceGroup<funcPlaceCharacter>(out, g_cellGroups[CHARACTER_CELLS], record) &&
         funcPlaceGroup<funcPlaceText>(out, g_cellGroups[TEXT_CELLS], record) &&
         funcPlaceGroup<funcPlaceInteger>(out, g_cellGroups[INTEGER_CELLS], record) &&
         funcPlaceGroup<funcPlaceFixed2>(out, g_cellGroups[FIXED2_CELLS], record) &&
         funcPlaceGroup<funcPlaceTelephone>(out, g_cellGroups[TELEPHONE_CELLS], record) &&
         funcPlaceGroup<funcPlaceDate>(out, g_cellGroups[DATE_CELLS], record) &&
         funcPlaceGroup<funcPlaceTime>(out, g_cellGroups[TIME_CELLS], record);
}

/* The block of record written over the template at out; returns its
   length. Where a value takes the general way, the block is written again
   cell by cell: a value wider than its column pushes the rest of the block
   to the right, as a printf width would. */
static size_t funcFillRecordTemplate(char *out, const unsigned char *record) {
  memcpy(out, g_recordTemplate.text, g_recordTemplate.length);
  if (g_everyCellGrouped && funcPlaceEveryCell(out, record)) return g_recordTemplate.length;
  memcpy(out, g_recordTemplate.text, g_recordTemplate.length);
  size_t pushed = 0; /* bytes that wider values have added so far */
  for (const CellPlan &plan : g_cellPlans) {
    char *const end = out + plan.valueEnd + pushed;
    if (funcPlaceCell(end, &plan, record + plan.offset)) continue;
    char value[CELL_TEXT_SIZE];
    const size_t length = funcRecordCellValue(plan.column, record, value);
    if (length <= plan.width) {
      memcpy(end - length, value, length);
      continue;
    }
    const size_t wider = length - plan.width;
    memmove(end + wider, end, g_recordTemplate.length - plan.valueEnd);
    memcpy(end - plan.width, value, length);
    pushed += wider;
  }
  return g_recordTemplate.length + pushed;
}

/* The last record number written: the next block's is mostly this one
   counted up. */
static CountedNumber g_recordNumber;

size_t funcFormatRecordBlock(char *out, int position, const unsigned char *record) {
  static const char label[] = "record number ";
  funcCountTo(&g_recordNumber, position);
  memcpy(out, label, sizeof label - 1);
  /* the whole digit buffer: the bytes after the number are written over */
  memcpy(out + sizeof label - 1, g_recordNumber.text, sizeof g_recordNumber.text);
  char *at = out + sizeof label - 1 + g_recordNumber.length;
  *at++ = '\n';
  return (size_t)(at - out) + funcFillRecordTemplate(at, record);
}

void funcPrintRecordBlock(int position, const unsigned char *record) {
  char *room = funcListingRoom();
  funcClaimRecord(position); /* the block shows a record of the file listed */
  funcCommitReport(funcFormatRecordBlock(room, position, record));
}
