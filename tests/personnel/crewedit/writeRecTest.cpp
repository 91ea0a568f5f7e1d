// funcWriteRec writes one 158-byte record; a delete record keeps only its
// code and employee number, whatever else the record holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "personnelDefs.h"
#include "transRecord.h"

namespace {

std::string writtenRecord() {
  char *bytes = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&bytes, &size);
  EXPECT_EQ(funcWriteRec(stream), 1);
  fclose(stream);
  std::string record(bytes, size);
  free(bytes);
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

TEST(CreweditWriteRec, FailedWriteReturnsZero) {
  fillRecord('a');
  FILE *full = fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_EQ(funcWriteRec(full), 0);
  fclose(full);
}

}  // namespace
