// SPDX-License-Identifier: MIT
// The check that the compiler applies to every record layout: a table passes
// only when its fields follow one another from byte 0, fill the record and
// are as wide as their kinds.
#include <gtest/gtest.h>

#include <iterator>

#include "common/recordLayout.h"

namespace {

// Runs the layout check on hand-written field tables at run time and on a table built by the field
// macro at compile time. Each row of the case table becomes a test of its own, which hands its
// three fields and its record size to funcLayoutIsSound and compares the answer with the row's
// flag. The macro's table is built from a small struct, so that its widths and member offsets can
// be compared with what the language gives for that struct.
struct LayoutCase {
  const char *name;
  FieldLayout fields[3];
  int recordSize;
  bool sound;
};

// An unsound row breaks one rule and keeps the others, so a failing test names the rule that was
// lost. In GapBetweenFields the fields cover 0 to 1, 2 to 6 and 6 to 14: the end matches the size
// 14 and byte 1 alone is uncovered.
const LayoutCase kLayoutCases[] = {
    {"ContiguousFieldsFillingTheRecord",
     {{"a", 0, 1, FIELD_CHAR, 0}, {"b", 1, 4, FIELD_INT32, 0}, {"c", 5, 8, FIELD_TIME64, 0}},
     13,
     true},
    {"TextOfAnyWidth",
     {{"a", 0, 25, FIELD_TEXT, 0}, {"b", 25, 4, FIELD_FLOAT32, 0}, {"c", 29, 1, FIELD_TEXT, 0}},
     30,
     true},
    {"GapBetweenFields",
     {{"a", 0, 1, FIELD_CHAR, 0}, {"b", 2, 4, FIELD_INT32, 0}, {"c", 6, 8, FIELD_TIME64, 0}},
     14,
     false},
    {"OverlappingFields",
     {{"a", 0, 4, FIELD_INT32, 0}, {"b", 3, 4, FIELD_INT32, 0}, {"c", 7, 1, FIELD_CHAR, 0}},
     8,
     false},
    {"FieldsShortOfTheRecord",
     {{"a", 0, 1, FIELD_CHAR, 0}, {"b", 1, 4, FIELD_INT32, 0}, {"c", 5, 8, FIELD_TIME64, 0}},
     14,
     false},
    {"FieldsBeyondTheRecord",
     {{"a", 0, 1, FIELD_CHAR, 0}, {"b", 1, 4, FIELD_INT32, 0}, {"c", 5, 8, FIELD_TIME64, 0}},
     12,
     false},
    {"IntegerNotFourBytesWide",
     {{"a", 0, 1, FIELD_CHAR, 0}, {"b", 1, 2, FIELD_INT32, 0}, {"c", 3, 8, FIELD_TIME64, 0}},
     11,
     false},
    {"CharOfTwoBytes",
     {{"a", 0, 2, FIELD_CHAR, 0}, {"b", 2, 4, FIELD_INT32, 0}, {"c", 6, 8, FIELD_TIME64, 0}},
     14,
     false},
    {"EmptyText", {{"a", 0, 1, FIELD_CHAR, 0}, {"b", 1, 0, FIELD_TEXT, 0}, {"c", 1, 4, FIELD_INT32, 0}}, 5, false},
};

class RecordLayoutCheck : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayoutCheck, PassesOnlySoundTables) {
  const LayoutCase &c = GetParam();
  EXPECT_EQ(funcLayoutIsSound(c.fields, std::size(c.fields), c.recordSize), c.sound);
}

// The row's name becomes part of the test's name, so it must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tables, RecordLayoutCheck, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase> &info) { return info.param.name; });

// The field macro takes the width from the member.
struct Sample {
  char code;
  char text[7];
  int32_t number;
};
constexpr FieldLayout kSampleLayout[] = {
    RECORD_FIELD(Sample, code, 0, FIELD_CHAR),
    RECORD_FIELD(Sample, text, 1, FIELD_TEXT),
    RECORD_FIELD(Sample, number, 8, FIELD_INT32),
};
static_assert(kSampleLayout[1].width == 7 && kSampleLayout[2].width == 4);
// The fields end at 1, 8 and 12, which is the size given. A failure here stops the build.
static_assert(funcLayoutIsSound(kSampleLayout, std::size(kSampleLayout), 12));

TEST(RecordLayoutField, NamesItsMemberAndFindsItInTheRecord) {
  EXPECT_STREQ(kSampleLayout[1].name, "text");
  EXPECT_EQ(kSampleLayout[2].memberOffset, offsetof(Sample, number));
}

}  // namespace
