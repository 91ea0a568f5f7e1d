// SPDX-License-Identifier: MIT
// funcWriteRec writes one 158-byte record; a delete record keeps only its
// code and employee number, whatever else the record holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "common/recordBlocks.h"
#include "personnelDefs.h"
#include "personnelRecords.h"
#include "transLine.h"
#include "transactionRules.h"

namespace {

std::string writtenRecord() {
  FILE *file = tmpfile();
  EXPECT_NE(file, nullptr);
  funcAttachRecordFile(fileno(file), EDITED_TRANS_RECORD_SIZE);
  EXPECT_EQ(funcWriteRec(1), 1);
  EXPECT_EQ(funcFlushRecordBlock(), 1);
  std::string record(200, '\0');
  record.resize(pread(fileno(file), &record[0], record.size(), 0));
  fclose(file);
  return record;
}

void fillRecord(char code) {
  funcClearptStructRec();
  g_ptStructRec.transCode = code;
  g_ptStructRec.empNo = 500;
  strcpy(g_ptStructRec.lastName, "Smith");
  g_ptStructRec.sex = 'f';
  g_ptStructRec.wage = 20.0f;
  g_ptStructRec.provTaxCode = 3;
}

TEST(CreweditWriteRec, DeleteRecordHoldsOnlyCodeAndEmpNo) {
  fillRecord('d');
  std::string record = writtenRecord();
  ASSERT_EQ(record.size(), 158u);
  EXPECT_EQ(record.substr(0, 5), std::string("d\xF4\x01\0\0", 5));
  EXPECT_EQ(record.substr(5, 145), std::string(145, '\0'));
}

TEST(CreweditWriteRec, ChangeRecordHoldsEveryField) {
  fillRecord('c');
  std::string record = writtenRecord();
  ASSERT_EQ(record.size(), 158u);
  EXPECT_EQ(record.substr(5, 6), std::string("Smith\0", 6));
  EXPECT_EQ(record[126], 'f');
  EXPECT_EQ(record.substr(146, 4), std::string("\x03\0\0\0", 4));
}

// The record waits in the block; the failure shows when the block is written,
// and from then on no record is taken.
TEST(CreweditWriteRec, FailedWriteNamesTheRecordAndRefusesTheNext) {
  fillRecord('a');
  FILE *full = fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  funcAttachRecordFile(fileno(full), EDITED_TRANS_RECORD_SIZE);
  EXPECT_EQ(funcWriteRec(7), 1);
  EXPECT_EQ(funcFlushRecordBlock(), 0);
  EXPECT_EQ(funcFirstFailedRecord(), 7);
  EXPECT_EQ(funcWriteRec(8), 0);
  fclose(full);
}

}  // namespace
