// SPDX-License-Identifier: MIT
// The 158-byte records of editedPersonnelTrans.dat and the valid-record line
// that reports them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "creweditRun.h"

namespace quilltest::crewedit {
namespace {

using namespace std::string_literals;

// Runs crewedit on single lines and compares the bytes of the edited file with records built by
// hand. editedRecord() returns the file after one line, textField() pads texts with zeros to their
// width, and littleEndian() reads numbers byte by byte, so the checks do not depend on the host's
// byte order. Fields follow one another without padding.
uint64_t littleEndian(const std::string &bytes, size_t offset, size_t width) {
  uint64_t value = 0;
  // The cast to uint8_t comes first because a byte such as 0xE8 may be negative as char and would
  // spread its sign over the higher bits.
  for (size_t i = 0; i < width; i++) value |= uint64_t(uint8_t(bytes[offset + i])) << (8 * i);
  return value;
}

// A text field: the text, then zeros to the end of its width.
std::string textField(const std::string &text, size_t width) { return text + std::string(width - text.size(), '\0'); }

std::string editedRecord(const std::string &line) {
  auto run = runCrewedit(line + "\n");
  EXPECT_EQ(run.status, 0) << run.out;
  return run.files[EDITED_FILE];
}

TEST(CreweditRecord, AddRecordHoldsEveryFieldAtItsOffset) {
  std::string record = editedRecord(addWith({{0, "513"}, {7, "k1a0b1"}, {15, "3"}, {16, "4"}}));
  ASSERT_EQ(record.size(), 158u);
  // 513 is 0x0201, so its two low bytes differ and a swapped order would show. Widths include a
  // closing zero, and the s suffix keeps zeros inside the literals.
  std::string expected = "a"s + "\x01\x02\x00\x00"s + textField("Smith", 25) + "J" + textField("John", 15) +
                         textField("1 Main St", 25) + textField("Ajax", 25) + textField("ON", 3) +
                         textField("K1A0B1", 7) + textField("4165550101", 11) + textField("19800412", 9) + "M" + "m" +
                         textField("20100301", 9) + "1";
  ASSERT_EQ(expected.size(), 138u);
  EXPECT_EQ(record.substr(0, 138), expected);
  float wage;
  uint32_t bits = uint32_t(littleEndian(record, 138, 4));
  memcpy(&wage, &bits, sizeof wage);
  EXPECT_EQ(wage, 22.5f);
  EXPECT_EQ(littleEndian(record, 142, 4), 3u);
  EXPECT_EQ(littleEndian(record, 146, 4), 4u);
  EXPECT_EQ(int64_t(littleEndian(record, 150, 8)), kFrozenSeconds);
}

TEST(CreweditRecord, ChangeWithEmptyFieldsHoldsZerosForThem) {
  std::string record = editedRecord(changeWith(4, "9 Elm Rd"));
  ASSERT_EQ(record.size(), 158u);
  // The 41 zeros cover last name, initial and first name (25 + 1 + 15) after the 5 bytes of code
  // and number; the street ends at byte 71.
  std::string expected =
      "c"s + "\x65\x00\x00\x00"s + std::string(41, '\0') + textField("9 Elm Rd", 25) + std::string(150 - 71, '\0');
  EXPECT_EQ(record.substr(0, 150), expected);
  EXPECT_EQ(int64_t(littleEndian(record, 150, 8)), kFrozenSeconds);
}

TEST(CreweditRecord, DeleteHoldsCodeEmpNoZerosAndEditTime) {
  std::string record = editedRecord("d,1000,Smith,J");
  ASSERT_EQ(record.size(), 158u);
  EXPECT_EQ(record.substr(0, 5), "d\xE8\x03\x00\x00"s);
  EXPECT_EQ(record.substr(5, 145), std::string(145, '\0'));
  EXPECT_EQ(int64_t(littleEndian(record, 150, 8)), kFrozenSeconds);
}

TEST(CreweditRecord, ValidRecordLineShowsZeroBytesForEmptyCharacterFields) {
  const std::string line = changeWith(10, "f");
  auto run = runCrewedit(line + "\n");
  // Empty single-character fields print as a zero byte, empty texts as nothing.
  EXPECT_EQ(run.out, HEADING + processing(1, line) +
                         "Valid record (1), written to file: c, 101, , \0, , , , , , , , f, \0, , \0,   0.00, 0, 0\n"s);
}

TEST(CreweditRecord, RecordsFollowTheOrderOfTheValidLines) {
  auto run = runCrewedit("d,300\nd,99\nc,200\nd,100\n");
  const std::string &file = run.files[EDITED_FILE];
  ASSERT_EQ(file.size(), 3 * 158u);
  EXPECT_EQ(file.substr(0, 5), "d\x2C\x01\x00\x00"s);
  // The rejected second line leaves no gap, so the third line's record starts at byte 158.
  EXPECT_EQ(file.substr(158, 5), "c\xC8\x00\x00\x00"s);
  EXPECT_EQ(file.substr(316, 5), "d\x64\x00\x00\x00"s);
}

}  // namespace
}  // namespace quilltest::crewedit
