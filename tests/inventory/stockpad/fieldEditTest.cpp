// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "fieldText.h"
#include "formLayout.h"

namespace {

// A field buffer with guard bytes on both sides.
struct GuardedField {
  // Four guard bytes stand before the field and four behind it, so a write just outside the field
  // changes a '#'.
  char bytes[INPUT_FIELD_SIZE + 8];
  // Points into this object's own array, so a copied GuardedField would still point at the
  // original's bytes. The tests use it as a local variable and don't copy it.
  char *text = bytes + 4;
  explicit GuardedField(const char *initial) {
    memset(bytes, '#', sizeof bytes);
    // The order matters: the guards are filled first, then the field alone is zeroed, then the
    // text goes in. The initial text must be shorter than INPUT_FIELD_SIZE, or strcpy would run
    // into the rear guard.
    memset(text, 0, INPUT_FIELD_SIZE);
    strcpy(text, initial);
  }
  bool guardsIntact() const {
    for (int i = 0; i < 4; i++)
      if (bytes[i] != '#' || bytes[4 + INPUT_FIELD_SIZE + i] != '#') return false;
    return true;
  }
  // Nothing after the text but NULs.
  bool tailClear() const {
    for (size_t i = strlen(text); i < INPUT_FIELD_SIZE; i++)
      if (text[i] != '\0') return false;
    return true;
  }
};

TEST(FieldText, MvCharCopiesCountPlusOneCharactersAndTerminates) {
  char buffer[16];
  memset(buffer, 'z', sizeof buffer);
  funcMvChar(buffer, 2, "abcdef", 1, 2);
  // A count of 2 copies three characters, "bcd" from offset 1, to offsets 2 to 4, and puts the NUL
  // at 5. The two leading z show that nothing before the target offset changes.
  EXPECT_EQ(std::string(buffer, 6), std::string("zzbcd\0", 6));
  // A count of -1 copies no character and writes just the NUL at offset 1. The b at offset 2 is
  // left from the call before.
  funcMvChar(buffer, 1, "abcdef", 0, -1);
  EXPECT_EQ(std::string(buffer, 3), std::string("z\0b", 3));
}

TEST(FieldText, InsertMovesTheTailRightWithinTheFieldLength) {
  struct {
    const char *text;
    int length, pos;
    const char *expected;
  } cases[] = {
      {"abc", 8, 0, "xabc"},
      {"abc", 8, 1, "axbc"},
      {"abc", 8, 3, "abcx"},
      {"abc", 8, 4, "abc"},  // beyond the end of the text
      {"", 8, 0, "x"},
      {"", 8, 2, ""},
      {"1234567", 8, 0, "x1234567"},
      {"12345678", 8, 3, "12345678"},  // full
      {"abcdefghijklmnopqrstuvwx", 25, 24, "abcdefghijklmnopqrstuvwxx"},
  };
  for (const auto &c : cases) {
    GuardedField field(c.text);
    // The character goes in when the position is at most the text's length and the text is shorter
    // than the field. "1234567" in a field of 8 grows to eight characters, while "12345678" stays
    // as it is.
    funcInsertFieldChar(field.text, c.length, c.pos, 'x');
    EXPECT_STREQ(field.text, c.expected) << c.text << " at " << c.pos;
    EXPECT_TRUE(field.tailClear() && field.guardsIntact()) << c.text << " at " << c.pos;
  }
}

TEST(FieldText, RemoveMovesTheTailLeft) {
  struct {
    const char *text;
    int pos;
    const char *expected;
  } cases[] = {{"abc", 0, "bc"}, {"abc", 1, "ac"}, {"abc", 2, "ab"}, {"abc", 3, "abc"}, {"abc", 7, "abc"}, {"", 0, ""}};
  for (const auto &c : cases) {
    GuardedField field(c.text);
    funcRemoveFieldChar(field.text, 8, c.pos);
    EXPECT_STREQ(field.text, c.expected) << c.text << " at " << c.pos;
    EXPECT_TRUE(field.tailClear() && field.guardsIntact());
  }
}

TEST(FieldText, AnyEditingStaysInsideTheFieldAndKeepsItsTailClear) {
  // The fixed seed gives the same sequence of edits in each run, so a failing step can be
  // repeated.
  std::mt19937 random(2026);
  for (int length : {5, 7, 8, 10, 25}) {
    GuardedField field("");
    for (int step = 0; step < 5000; step++) {
      // Positions run from -1 to length + 1, so both sides of the valid range are tried: for
      // length 5 that is -1 to 6.
      int pos = (int)(random() % (unsigned)(length + 3)) - 1;
      // About two edits in three are inserts, which drives the field towards full, where an insert
      // could overrun.
      if (random() % 3 == 0)
        funcRemoveFieldChar(field.text, length, pos);
      else
        funcInsertFieldChar(field.text, length, pos, (char)('a' + random() % 26));
      ASSERT_LE((int)strlen(field.text), length);
      ASSERT_TRUE(field.tailClear() && field.guardsIntact()) << "length " << length << ", step " << step;
    }
  }
}

// inputData with the five field texts.
std::string inputData(const char *productNumber, const char *description, const char *quantity, const char *cost,
                      const char *unit) {
  std::string data(INPUT_DATA_SIZE, '\0');
  const char *texts[] = {productNumber, description, quantity, cost, unit};
  // Each text is copied without its NUL into its own slot of INPUT_FIELD_SIZE bytes. The string
  // starts out zeroed, so a text shorter than the slot is still terminated.
  for (int field = 0; field < INPUT_FIELD_COUNT; field++)
    memcpy(&data[(size_t)field * INPUT_FIELD_SIZE], texts[field], strlen(texts[field]));
  return data;
}

TEST(FieldChecks, ValidFieldsFillTheRecordWithAtoiAndAtofValues) {
  InventoryRecord item;
  memset(&item, 0x55, sizeof item);
  ASSERT_EQ(funcCheckFields(inputData("1001", "Widget", "12ab", "3.5", "4").data(), &item), FIELDS_VALID);
  EXPECT_EQ(item.invNo, 1001);
  EXPECT_EQ(std::string(item.description, sizeof item.description), std::string("Widget") + std::string(20, '\0'));
  EXPECT_EQ(item.quantity, 12);
  EXPECT_EQ(item.cost, 3.5f);
  EXPECT_EQ(item.unit, 4);
  ASSERT_EQ(funcCheckFields(inputData(" 42", "", "2147483647", ".5x", "99999").data(), &item), FIELDS_VALID);
  EXPECT_EQ(item.invNo, 42);
  EXPECT_EQ(item.description[0], '\0');
  EXPECT_EQ(item.quantity, 2147483647);
  EXPECT_EQ(item.cost, 0.5f);
}

TEST(FieldChecks, FirstInvalidFieldIsReportedInCheckingOrder) {
  struct {
    std::string data;
    int invalid;
  } cases[] = {
      {inputData("", "x", "1", "1", "1"), INPUT_PRODUCT_NUMBER},
      {inputData("0", "x", "1", "1", "1"), INPUT_PRODUCT_NUMBER},
      {inputData("abc", "x", "0", "0", "0"), INPUT_PRODUCT_NUMBER},
      {inputData("1", "x", "0", "0", "1"), INPUT_QUANTITY},
      {inputData("1", "x", "2147483648", "1", "1"), INPUT_QUANTITY},
      {inputData("1", "x", "9999999999", "1", "1"), INPUT_QUANTITY},
      {inputData("1", "x", "1", "0.0", "1"), INPUT_COST},
      {inputData("1", "x", "1", "nan", "1"), INPUT_COST},
      {inputData("1", "x", "1", "inf", "1"), INPUT_COST},
      {inputData("1", "x", "1", "1e39", "1"), INPUT_COST},
      {inputData("1", "x", "1", "1e-50", "1"), INPUT_COST},
      {inputData("1", "x", "1", "1", "a1"), INPUT_UNIT},
  };
  InventoryRecord item;
  for (const auto &c : cases)
    EXPECT_EQ(funcCheckFields(c.data.data(), &item), c.invalid)
        << c.data.substr(0, 8) << "/" << c.data.substr(52, 10) << "/" << c.data.substr(78, 7);
}

TEST(FieldChecks, FieldsBeforeTheInvalidOneAreStored) {
  InventoryRecord item = {};
  EXPECT_EQ(funcCheckFields(inputData("5", "x", "8", "2.25", "0").data(), &item), INPUT_UNIT);
  EXPECT_EQ(item.invNo, 5);
  EXPECT_EQ(item.quantity, 8);
  EXPECT_EQ(item.cost, 2.25f);
  EXPECT_EQ(item.description[0], '\0');
}

TEST(FormFields, EveryFieldFitsItsBuffer) {
  // Strictly less, so that a full field still has room for its terminating NUL.
  for (int field = 0; field < INPUT_FIELD_COUNT; field++) EXPECT_LT(fieldLayout.lengths[field], INPUT_FIELD_SIZE);
}

}  // namespace
