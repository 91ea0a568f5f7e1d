// SPDX-License-Identifier: MIT
// The listing's cells against printf with the formats of its column table,
// byte for byte, over every column type.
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
  char text[30];
  char out[128];
  int n = 0;
  switch (g_listingColumns[column].type) {
    case 'c': n = snprintf(out, sizeof out, "%*c   ", width, static_cast<char>(value[0])); break;
    case 'i': n = snprintf(out, sizeof out, "%*d   ", width, funcLoadInt32(value)); break;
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
  return std::string(out, static_cast<size_t>(n));
}

std::string ourCell(int column, const Record &record) {
  char value[CELL_TEXT_SIZE];
  const size_t length = funcRecordCellValue(column, record.data(), value);
  const size_t width = static_cast<size_t>(g_listingColumns[column].shownWidth);
  return std::string(length < width ? width - length : 0, ' ') + std::string(value, length) + "   ";
}

// Every column of type type, holding bytes (cut or zero-padded to its width).
void expectEveryColumnLikePrintf(char type, const std::string &bytes) {
  for (int column = 0; column < LISTING_COLUMN_COUNT; column++) {
    if (g_listingColumns[column].type != type) continue;
    Record record(MASTER_RECORD_SIZE, 0);
    memcpy(record.data() + g_masterLayout[column].offset, bytes.data(),
           std::min(bytes.size(), static_cast<size_t>(g_masterLayout[column].width)));
    EXPECT_EQ(ourCell(column, record), printfCell(column, record))
        << "column " << g_listingColumns[column].caption << " bytes " << testing::PrintToString(bytes);
  }
}

std::string littleEndian(uint64_t value, int width) {
  std::string bytes(static_cast<size_t>(width), '\0');
  funcStoreLittleEndian(reinterpret_cast<unsigned char *>(&bytes[0]), value, width);
  return bytes;
}

std::string floatBytes(float value) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return littleEndian(bits, 4);
}

TEST(ListingCell, IntegersLikePrintf) {
  const int32_t values[] = {
      std::numeric_limits<int32_t>::min(), -1000000, -1, 0, 1, 9, 10, 99999, 100000, 999999, 1000000, 1234567890,
      std::numeric_limits<int32_t>::max()};
  for (int32_t v : values) expectEveryColumnLikePrintf('i', littleEndian(static_cast<uint32_t>(v), 4));
}

TEST(ListingCell, FloatsLikePrintfAtTheBoundariesAndBelowZero) {
  const float inf = std::numeric_limits<float>::infinity();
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
    values.push_back(nextafterf(edge, 0.0f));
    values.push_back(nextafterf(edge, inf));
  }
  const size_t positives = values.size();
  for (size_t i = 0; i < positives; i++) values.push_back(-values[i]);
  for (float v : values) expectEveryColumnLikePrintf('f', floatBytes(v));

  std::mt19937 random(20260101);
  for (int i = 0; i < 20000; i++) expectEveryColumnLikePrintf('f', littleEndian(random(), 4));
  std::uniform_real_distribution<float> money(-20000.0f, 20000.0f);
  for (int i = 0; i < 20000; i++) expectEveryColumnLikePrintf('f', floatBytes(money(random)));
}

TEST(ListingCell, TextsCharactersAndPatternsLikePrintf) {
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
  setenv("TZ", "UTC", 1);
  tzset();
  for (int64_t seconds : {int64_t{0}, int64_t{1600000000}, int64_t{-1}, int64_t{253402300799},
                          std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()})
    expectEveryColumnLikePrintf('t', littleEndian(static_cast<uint64_t>(seconds), 8));
}

}  // namespace
