// SPDX-License-Identifier: MIT
// The listing's cells and record blocks against printf with the formats of
// its column table, byte for byte, over every column type.
#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/recordLayout.h"
#include "crewroll.h"

namespace {

using Record = std::vector<unsigned char>;

// The cell as printf prints it with the column's format and width.
std::string printfCell(int column, const Record &record) {
  const int width = g_listingColumns[column].shownWidth;
  const int bytes = g_masterLayout[column].width;
  const unsigned char *value = funcFieldBytes(g_masterLayout, column, record.data());
  // Both buffers leave room to spare. The longest float, the negated float maximum, prints a sign,
  // 39 digits, the point and two decimals, which with the three blanks makes 46 characters.
  char text[30];
  char out[128];
  int n = 0;
  switch (g_listingColumns[column].type) {
    // A stored zero byte goes into out as a character of its own and is counted in n, so the cell
    // may hold a NUL in its middle.
    case 'c': n = snprintf(out, sizeof out, "%*c   ", width, static_cast<char>(value[0])); break;
    case 'i': n = snprintf(out, sizeof out, "%*d   ", width, funcLoadInt32(value)); break;
    // The precision stops the read at the field's width, which matters for a text that fills its
    // field and has no terminator.
    case 's': n = snprintf(out, sizeof out, "%*.*s   ", width, bytes, reinterpret_cast<const char *>(value)); break;
    case 'f': n = snprintf(out, sizeof out, "%*.2f   ", width, static_cast<double>(funcLoadFloat32(value))); break;
    case 'n':
    case 'd':
      funcFormatByPattern(value, bytes, g_listingColumns[column].type == 'n' ? "(###)###-####" : "####/##/##", text,
                          16);
      n = snprintf(out, sizeof out, "%*s   ", width, text);
      break;
    case 't':
      funcFormatLastUpdated(static_cast<int64_t>(funcLoadLittleEndian(value, 8)), text, sizeof text);
      n = snprintf(out, sizeof out, "%*s   ", width, text);
      break;
  }
  // Built from n and not from the terminator, since a 'c' cell can contain a NUL that would
  // otherwise cut it short.
  return std::string(out, static_cast<size_t>(n));
}

// Pads the bare value by hand to the right-aligned shape that printf gives. A value of 3
// characters in a column of 6 gets 3 blanks before it and the 3 separating blanks after it; a
// value wider than the column is not cut, because a printf width is only a minimum.
std::string ourCell(int column, const Record &record) {
  char value[CELL_TEXT_SIZE];
  const size_t length = funcRecordCellValue(column, record.data(), value);
  const size_t width = static_cast<size_t>(g_listingColumns[column].shownWidth);
  return std::string(length < width ? width - length : 0, ' ') + std::string(value, length) + "   ";
}

// Every column of type type, holding bytes (cut or zero-padded to its width).
void expectEveryColumnLikePrintf(char type, const std::string &bytes) {
  // Goes through the whole column table, so a column added with a known type is covered without a
  // new test.
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    if (g_listingColumns[column].type != type) continue;
    Record record(MASTER_RECORD_SIZE, 0);
    // The smaller of the two lengths keeps the copy inside the field. Shorter input leaves the
    // zeros of the fresh record behind it, and longer input fills the field with no terminator.
    memcpy(record.data() + g_masterLayout[column].offset, bytes.data(),
           std::min(bytes.size(), static_cast<size_t>(g_masterLayout[column].width)));
    EXPECT_EQ(ourCell(column, record), printfCell(column, record))
        << "column " << g_listingColumns[column].caption << " bytes " << testing::PrintToString(bytes);
  }
}

// Gives the low width bytes of value, lowest first: 0x01020304 with width 4 becomes 04 03 02 01.
std::string littleEndian(uint64_t value, int width) {
  std::string bytes(static_cast<size_t>(width), '\0');
  funcStoreLittleEndian(reinterpret_cast<unsigned char *>(&bytes[0]), value, width);
  return bytes;
}

std::string floatBytes(float value) {
  uint32_t bits;
  // The bits are copied, not converted, so negative zero, NaN payloads and denormals reach the
  // record unchanged.
  memcpy(&bits, &value, sizeof bits);
  return littleEndian(bits, 4);
}

TEST(ListingCell, IntegersLikePrintf) {
  const int32_t values[] = {
      std::numeric_limits<int32_t>::min(), -1000000, -1, 0, 1, 9, 10, 99999, 100000, 999999, 1000000, 1234567890,
      std::numeric_limits<int32_t>::max()};
  // The cast to uint32_t comes first so that a negative value is not sign-extended to 64 bits: -1
  // is handed on as 0xFFFFFFFF.
  for (int32_t v : values) expectEveryColumnLikePrintf('i', littleEndian(static_cast<uint32_t>(v), 4));
}

TEST(ListingCell, FloatsLikePrintfAtTheBoundariesAndBelowZero) {
  const float inf = std::numeric_limits<float>::infinity();
  // Several of these look like ties but are not once stored: 2.675f is slightly below 2.675 and
  // prints 2.67. 0.125f and 0.375f are exact ties, which round to the even digit, 0.12 and 0.38.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.004f,
                               0.005f,
                               0.015f,
                               0.125f,
                               0.375f,
                               2.675f,
                               1.005f,
                               12.5f,
                               20.5f,
                               1234.5f,
                               99999.99f,
                               1e7f,
                               12345678.0f,
                               16777216.0f,
                               1e13f,
                               1e15f,
                               1e30f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               inf,
                               std::numeric_limits<float>::quiet_NaN()};
  // Around the widths: a value just filling its column and one digit more.
  for (float wide : {999.99f, 9999.99f, 99999.99f, 999999.99f, 9999999.0f}) values.push_back(wide);
  // Around where the digits stop being exact in hundredths.
  for (float edge : {1e13f, 1e15f}) {
    // The nearest floats on either side of the edge, so that a limit compared with the wrong one
    // of < and <= shows up.
    values.push_back(nextafterf(edge, 0.0f));
    values.push_back(nextafterf(edge, inf));
  }
  // The count is taken before the loop because the loop appends to the same vector; testing
  // values.size() instead would never end.
  const size_t positives = values.size();
  for (size_t i = 0; i < positives; i++) values.push_back(-values[i]);
  for (float v : values) expectEveryColumnLikePrintf('f', floatBytes(v));

  // A fixed seed makes a failure repeatable with the same values.
  std::mt19937 random(20260101);
  // Raw 32-bit patterns reach every kind of float, including NaNs, infinities and denormals, while
  // the range below stays with ordinary amounts.
  for (int i = 0; i < 20000; i++) expectEveryColumnLikePrintf('f', littleEndian(random(), 4));
  std::uniform_real_distribution<float> money(-20000.0f, 20000.0f);
  for (int i = 0; i < 20000; i++) expectEveryColumnLikePrintf('f', floatBytes(money(random)));
}

TEST(ListingCell, TextsCharactersAndPatternsLikePrintf) {
  // The text with a NUL inside is given its length of 5, since building it from the literal alone
  // would stop after "ab". The patterns thus also meet texts that are too short, too long or not
  // digits.
  const std::string texts[] = {"",
                               "A",
                               "Smith",
                               "ON",
                               "B3H1A1",
                               "1234567890",
                               "19800131",
                               "1980",
                               std::string("ab\0cd", 5),
                               std::string(30, 'x')};  // no terminator within any field
  for (const std::string &text : texts)
    for (char type : {'s', 'c', 'n', 'd'}) expectEveryColumnLikePrintf(type, text);
  expectEveryColumnLikePrintf('c', std::string(1, '\0'));
}

TEST(ListingCell, TimesLikePrintf) {
  // The zone is fixed before any time is formatted, and tzset makes the C library take it up, so
  // the cells do not depend on the machine's setting.
  setenv("TZ", "UTC", 1);
  tzset();
  // 253402300799 is the last second of the year 9999 in UTC. The two extremes lie in years too
  // large for the int year of struct tm.
  for (int64_t seconds : {int64_t{0}, int64_t{1600000000}, int64_t{-1}, int64_t{253402300799},
                          std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    expectEveryColumnLikePrintf('t', littleEndian(static_cast<uint64_t>(seconds), 8));
}

// The record block as printf prints it: the record number, the cells with
// the colour codes between their lines, stored control bytes shown as '?'.
std::string printfBlock(int position, const Record &record) {
  std::string block = "record number " + std::to_string(position) + "\n";
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    // The cells fall into three lines, columns 0 to 8, 9 to 19 and from 20 on; the middle one is
    // black on white until the reset code.
    if (column == 9) block += "\n\x1b[47m\x1b[30m";
    if (column == 20) block += "\x1b[0m\n";
    // Only cell bytes pass through funcShownByte. The colour codes are appended outside this loop,
    // so their own escape bytes stay as they are.
    for (char c : printfCell(column, record)) block += funcShownByte(static_cast<unsigned char>(c));
  }
  return block + "\n\n";
}

std::string ourBlock(int position, const Record &record) {
  std::vector<char> out(RECORD_BLOCK_ROOM);
  // The returned length bounds the string, so no terminator is needed in out.
  return std::string(out.data(), funcFormatRecordBlock(out.data(), position, record.data()));
}

// The list must not be empty, as its size is the divisor. Callers name T because literals of mixed
// types, such as 0 and -1 beside an int64_t limit, would not deduce to one type.
template <typename T> T pick(std::mt19937 &random, std::initializer_list<T> values) {
  return values.begin()[random() % values.size()];
}

// A stored text of up to bytes characters from letters: whole, cut short
// or empty, now and then with a control byte or a byte above 0x7F in it,
// and bytes after its terminator.
void fillText(std::mt19937 &random, unsigned char *field, int bytes, const std::string &letters) {
  // One text in four has any length from 0 to bytes; the others lose at most two characters, so a
  // field of 8 gets 6, 7 or 8. The field must have at least 2 bytes, or the length could turn
  // negative.
  const int length =
      random() % 4 == 0 ? static_cast<int>(random() % (bytes + 1)) : bytes - static_cast<int>(random() % 3);
  // Random bytes first, so that whatever follows the terminator is garbage and a reader that runs
  // past it gives a different cell.
  for (int i = 0; i < bytes; i++) field[i] = static_cast<unsigned char>(random());
  for (int i = 0; i < length; i++) field[i] = static_cast<unsigned char>(letters[random() % letters.size()]);
  if (length < bytes) field[length] = '\0';
  // The position is taken below length, which keeps the odd byte in the part that is shown.
  if (length > 0 && random() % 8 == 0)
    field[random() % length] = pick<unsigned char>(random, {0x01, 0x09, 0x0A, 0x1B, 0x1F, 0x7F, 0x80, 0xE9, 0xFF});
}

// A record whose fields meet every way of writing them: values that fill
// their columns, wider ones, ones left to printf, texts with control bytes.
Record randomRecord(std::mt19937 &random) {
  Record record(MASTER_RECORD_SIZE, 0);
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    unsigned char *field = record.data() + g_masterLayout[column].offset;
    const int bytes = g_masterLayout[column].width;
    switch (g_listingColumns[column].type) {
      case 'c': field[0] = pick<unsigned char>(random, {'a', 'i', '\0', 0x1B, 0x7F, 0xE9, ' '}); break;
      case 's': fillText(random, field, bytes, "abcXYZ 019-'#"); break;
      case 'n':
      case 'd': fillText(random, field, bytes, "0123456789"); break;
      case 'i': {
        const int32_t specials =
            pick<int32_t>(random, {0, -1, 9, 10, 99999, -99999, 999999, 1000000, -100000, 9999999, -999999,
                                   std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()});
        // About a third each: a special value, a number of up to six digits, and any 32-bit
        // pattern.
        const int32_t value = random() % 3 == 0 ? specials
                              : random() % 2    ? static_cast<int32_t>(random() % 1000000)
                                                : static_cast<int32_t>(random());
        funcStoreInt32(field, value);
        break;
      }
      case 'f': {
        // Amounts from 0.00 to 999999.99 in hundredths, rounded to the nearest float. Being listed
        // three times among twelve, they make up a quarter of the picks.
        const float money = static_cast<float>(random() % 100000000) / 100.0f;
        const float value = pick<float>(random, {0.0f, -0.0f, 0.005f, 2.675f, 9999999.0f, 99999.99f, 1e15f, -12.5f,
                                                 std::numeric_limits<float>::infinity(), money, money, money});
        uint32_t bits;
        memcpy(&bits, &value, sizeof bits);
        // One field in eight gets raw bits instead of the picked value, which brings in NaNs and
        // extreme exponents.
        funcStoreLittleEndian(field, random() % 8 == 0 ? static_cast<uint32_t>(random()) : bits, 4);
        break;
      }
      case 't': {
        const int64_t seconds =
            pick<int64_t>(random, {1700000000, 1700000000, 0, -1, 253402300799, std::numeric_limits<int64_t>::max()});
        // the time or the second after it; after the largest, the smallest
        funcStoreLittleEndian(field, static_cast<uint64_t>(seconds) + random() % 2, 8);
        break;
      }
    }
  }
  return record;
}

TEST(ListingBlock, RecordBlocksLikePrintf) {
  setenv("TZ", "UTC", 1);
  tzset();
  // Done once, after the zone is set and before the first block is formatted.
  funcLayOutRecordBlocks();
  std::mt19937 random(20261219);
  for (int i = 1; i <= 20000; i++) {
    const Record record = randomRecord(random);
    // An assertion that ends the test at the first difference, so one fault does not print
    // thousands of blocks.
    ASSERT_EQ(ourBlock(i, record), printfBlock(i, record)) << "record " << i;
  }
  // Numbers that do not follow the one before.
  const Record record = randomRecord(random);
  // The record stays the same and only the number changes: repeated, gaining a digit from 99 to
  // 100, falling back, zero, negative, and jumping between the extremes of int.
  for (int position :
       {7, 7, 99, 100, 1, 0, -5, -4, std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::min()})
    EXPECT_EQ(ourBlock(position, record), printfBlock(position, record)) << "record " << position;
}

}  // namespace
