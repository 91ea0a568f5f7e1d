// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "personnelRecords.h"

namespace {

TEST(PersonnelRecords, MasterRecordPacksLittleEndianAndUnpacksToTheSameValues) {
  PersonnelMasterRecord record;
  memset(&record, 0, sizeof record);
  record.status = 'a';
  // Four different bytes, so that any wrong order shows: the lowest, 0x04, must come first at
  // offset 1 and 0x01 last at offset 4.
  record.empNo = 0x01020304;
  strcpy(record.lastName, "Smith");
  record.wage = 12.5f;
  record.provTaxCode = -2;
  strcpy(record.terminationDate, "20240131");
  record.lastUpdated = 0x0102030405060708LL;
  unsigned char buffer[MASTER_RECORD_SIZE] = {0};
  funcPackRecord(g_masterLayout, MF_COUNT, &record, buffer);
  EXPECT_EQ(buffer[0], 'a');
  EXPECT_EQ(buffer[1], 0x04);
  EXPECT_EQ(buffer[4], 0x01);
  EXPECT_EQ(memcmp(buffer + 5, "Smith\0\0", 7), 0);
  // -2 is 0xFFFFFFFE in two's complement, so its low byte 0xFE leads and 0xFF ends the field at
  // 149.
  EXPECT_EQ(buffer[146], 0xFE);
  EXPECT_EQ(buffer[149], 0xFF);
  EXPECT_EQ(buffer[183], 0x08);
  EXPECT_EQ(buffer[190], 0x01);
  PersonnelMasterRecord back;
  // Filled with a pattern other than zero, so that a field which unpacking skips cannot pass by
  // chance.
  memset(&back, 0x55, sizeof back);
  funcUnpackRecord(g_masterLayout, MF_COUNT, buffer, &back);
  EXPECT_EQ(back.empNo, record.empNo);
  EXPECT_STREQ(back.lastName, "Smith");
  EXPECT_EQ(back.wage, 12.5f);
  EXPECT_EQ(back.provTaxCode, -2);
  EXPECT_STREQ(back.terminationDate, "20240131");
  EXPECT_EQ(back.lastUpdated, record.lastUpdated);
}

}  // namespace
