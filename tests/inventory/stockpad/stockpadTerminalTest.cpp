// SPDX-License-Identifier: MIT
// stockpad driven in a real terminal (tmux): the form, the keys, the saves and
// the file they leave.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "programRunner.h"
#include "terminalSession.h"

namespace {

using quilltest::TerminalOptions;
using quilltest::textAt;

// Screen rows of the five fields, counted from 0 and indexed by field number. The lengths below
// use the same index, so field 1 is the description at row 5 with 25 positions.
const int kFieldRows[5] = {3, 5, 7, 9, 11};
const int kFieldLengths[5] = {8, 25, 10, 7, 5};
const int kInputCol = 20;
const char kCountPrefix[] = "Records read and sorted: ";
const char kSaveRefused[] = "An error was encountered within an input field, record was not saved.";

// One step of keyboard input: a tmux key name, or text typed as it stands.
struct Keystroke {
  // Either a key name for tmux or characters to type, as the flag below says. Without the flag the
  // word Home could mean the key or four letters.
  std::string keys;
  bool literal;
};
Keystroke text(const std::string &characters) { return {characters, true}; }
Keystroke key(const std::string &name) { return {name, false}; }

// Appends the value lowest byte first, whatever the byte order of the machine: 1001 is 0x3E9 and
// becomes E9 03 00 00. Callers cast signed numbers to unsigned, so a negative one shifts without
// surprises.
void appendInt32(std::string &bytes, uint32_t value) {
  for (int i = 0; i < 4; i++) bytes += (char)(value >> (8 * i) & 0xFF);
}

// The 42-byte record, built independently of the program's layout code.
std::string inventoryRecord(int32_t invNo, const std::string &description, int32_t quantity, float cost, int32_t unit) {
  std::string bytes;
  appendInt32(bytes, (uint32_t)invNo);
  std::string text = description;
  // The description takes 26 bytes, room for 25 characters and a terminating zero. Resizing pads a
  // short text with zeros, so the quantity starts at offset 30 for each description.
  text.resize(26, '\0');
  bytes += text;
  appendInt32(bytes, (uint32_t)quantity);
  uint32_t costBits;
  // Copies the bits of the float rather than converting its value: 3.5 has the bits 0x40600000 and
  // is stored as 00 00 60 40.
  memcpy(&costBits, &cost, sizeof costBits);
  appendInt32(bytes, costBits);
  appendInt32(bytes, (uint32_t)unit);
  return bytes;
}

// Builds file contents for tests in which only the numbers and their order matter; the other
// fields are the same in each record.
std::string recordsWithNumbers(const std::vector<int> &numbers) {
  std::string bytes;
  for (int n : numbers) bytes += inventoryRecord(n, "item", 1, 1.0f, 1);
  return bytes;
}

// Runs the program in a scratch folder of its own, so that invData.dat starts absent for each
// test. A test starts one session, or two on the same file, types through tmux, waits for text or
// the cursor to show that the keys were handled, and then reads the screen and the file. Waiting
// comes before reading because the program runs in another process.
class StockpadTerminal : public ::testing::Test {
 protected:
  void SetUp() override { workDir = quilltest::makeScratchDir(); }

  void TearDown() override {
    // The sessions stop before the folder is removed, since the programs work in it. The flags
    // keep a session that was not started from being stopped.
    if (started) quilltest::stopTerminal(session);
    if (otherStarted) quilltest::stopTerminal(other);
    quilltest::removeScratchDir(workDir);
  }

  // Starts the program without waiting for the form, for runs that are expected to end before it
  // appears.
  void start(const TerminalOptions &options = {}) {
    session = quilltest::startInTerminal(quilltest::builtProgram("inventory/stockpad/stockpad"), workDir, options);
    started = true;
  }

  // Starts the form on a file holding the records and waits for it.
  void startForm(const std::string &records = "", const TerminalOptions &options = {}) {
    // With no records no file is written, so the program has to create invData.dat itself.
    if (!records.empty()) quilltest::writeFile(workDir + "/invData.dat", records);
    start(options);
    // The expected count is the size divided by 42, so records must hold whole records: 126 bytes
    // give 3.
    waitForForm(session, (int)(records.size() / 42));
  }

  // Starts a second stockpad in the same folder, in a terminal of its own.
  void startOtherForm(int recordsOnFile) {
    // Takes the count on file at this moment, which can differ from what the first session loaded.
    other = quilltest::startInTerminal(quilltest::builtProgram("inventory/stockpad/stockpad"), workDir);
    otherStarted = true;
    waitForForm(other, recordsOnFile);
  }

  void waitForForm(const quilltest::TerminalSession &s, int count) {
    // The count shows that the file was loaded, and the cursor in the first field that the form is
    // ready for keys. Googletest allows ASSERT only in functions that return void, which is why
    // this one and its callers return nothing.
    ASSERT_TRUE(quilltest::waitForText(s, 21, 2, kCountPrefix + std::to_string(count))) << screen(s);
    ASSERT_TRUE(quilltest::waitForCursor(s, 3, kInputCol));
  }

  void press(const std::vector<Keystroke> &keystrokes) {
    for (const Keystroke &k : keystrokes) {
      if (k.literal)
        quilltest::typeText(session, k.keys);
      else
        quilltest::sendKeys(session, {k.keys});
    }
  }

  // Types the five fields (Tab between them), without saving.
  static void typeItem(const quilltest::TerminalSession &s, const std::vector<std::string> &fields) {
    for (size_t i = 0; i < fields.size(); i++) {
      // Tab goes before each field but the first, so the cursor ends in the last field given. An
      // empty string leaves its field blank but still moves past it.
      if (i > 0) quilltest::sendKeys(s, {"Tab"});
      if (!fields[i].empty()) quilltest::typeText(s, fields[i]);
    }
  }

  // Types the five fields and saves with F2.
  static void saveItem(const quilltest::TerminalSession &s, const std::vector<std::string> &fields) {
    typeItem(s, fields);
    quilltest::sendKeys(s, {"F2"});
  }
  void saveItem(const std::vector<std::string> &fields) { saveItem(session, fields); }

  // The two spaces before the number are part of the text the form shows.
  static std::string addedMessage(int invNo) {
    return "The record was added for inventory number:  " + std::to_string(invNo) + ". Hit 'enter' to continue";
  }

  static std::string duplicateMessage(int invNo) {
    return "A record already exists with inventory number " + std::to_string(invNo) +
           ", record was not added to the masterfile.";
  }

  void expectAdded(const quilltest::TerminalSession &s, int invNo) {
    EXPECT_TRUE(quilltest::waitForText(s, 20, 2, addedMessage(invNo))) << screen(s);
  }
  void expectAdded(int invNo) { expectAdded(session, invNo); }

  // The message is longer than its row: it wraps onto the start of row 22.
  static bool showsDuplicate(const std::vector<std::string> &l, int invNo) {
    // From column 2 a row holds 78 characters. For 1001 the message has 91, so row 21 ends after
    // "to th" and row 22 starts with "e masterfile.". Even a one-digit number gives 88 characters,
    // so the text is long enough to be cut at 78.
    std::string message = duplicateMessage(invNo);
    return textAt(l, 21, 2, 78) == message.substr(0, 78) && textAt(l, 22, 0, 80).rfind(message.substr(78), 0) == 0;
  }

  void expectDuplicate(const quilltest::TerminalSession &s, int invNo) {
    EXPECT_TRUE(quilltest::waitForScreen(s, [&](const std::vector<std::string> &l) {
      return showsDuplicate(l, invNo);
    })) << screen(s);
  }
  void expectDuplicate(int invNo) { expectDuplicate(session, invNo); }

  // The run ended with Error 101 on the screen; returns the screen's text.
  std::string expectEndedWithError101() {
    EXPECT_EQ(quilltest::waitForExit(session), 101);
    // The message is 94 characters long and wraps on an 80-column screen, so it is looked for in
    // the joined text and not row by row.
    std::string all = quilltest::joinedScreenText(session);
    EXPECT_NE(
        all.find("Error 101: Unable to write record to file invData.dat, process is terminating abnormally . . ."),
        std::string::npos)
        << all;
    return all;
  }

  void finish(const quilltest::TerminalSession &s) {
    // F1 must end the program with status 0 and nothing on standard error. The session remains, so
    // its last screen can still be read.
    quilltest::sendKeys(s, {"F1"});
    EXPECT_EQ(quilltest::waitForExit(s), 0) << screen(s);
    EXPECT_EQ(quilltest::programErrors(s), "");
  }
  void finish() { finish(session); }

  // Reads the screen as it is now, without waiting. A caller first waits for something that shows
  // the keys were handled.
  std::string fieldText(int field) { return textAt(lines(), kFieldRows[field], kInputCol, kFieldLengths[field]); }
  std::vector<std::string> lines() { return quilltest::screenLines(session); }
  std::string inventoryFile() { return quilltest::readFile(workDir + "/invData.dat"); }

  // Runs a shell command in the working folder, as another process would.
  void shellInWorkDir(const std::string &command) {
    // The command runs in a subshell of the test, not in the terminal, so the form sees no keys
    // from it.
    ASSERT_EQ(std::system(("cd '" + workDir + "' && " + command).c_str()), 0) << command;
  }

  static std::string screen(const quilltest::TerminalSession &s) {
    std::string all;
    for (const std::string &line : quilltest::screenLines(s)) all += line + "\n";
    return all;
  }
  std::string screen() { return screen(session); }

  bool waitForField(int field, const std::string &expected) {
    std::string padded = expected;
    // Pads to the full width of the field, so characters left over from a longer text fail the
    // comparison: "ac" in field 0 is compared with "ac" and six spaces.
    padded.resize((size_t)kFieldLengths[field], ' ');
    return quilltest::waitForScreen(session, [&](const std::vector<std::string> &l) {
      return textAt(l, kFieldRows[field], kInputCol, kFieldLengths[field]) == padded;
    });
  }

  std::string workDir;
  quilltest::TerminalSession session;
  quilltest::TerminalSession other;
  // Set once the terminal has started, and read by TearDown to decide what to stop.
  bool started = false;
  bool otherStarted = false;
};

TEST_F(StockpadTerminal, StartsWithoutAFileOnTheEmptyFormAndCreatesTheFile) {
  startForm();
  std::vector<std::string> l = lines();
  ASSERT_EQ(l.size(), 30u);
  // The border is drawn with line-drawing characters, which the captured screen gives as their
  // letters: l and k are the top corners, m and j the bottom ones, q the horizontal line and x the
  // vertical one. One corner, 78 lines and another corner make 80 columns.
  EXPECT_EQ(l[0], "l" + std::string(78, 'q') + "k");
  EXPECT_EQ(l[29], "m" + std::string(78, 'q') + "j");
  EXPECT_EQ(textAt(l, 1, 36, 9), "Inventory");
  const char *captions[5] = {"Product Number", "Description", "Quantity", "Cost", "Unit"};
  for (int field = 0; field < 5; field++) {
    EXPECT_EQ(textAt(l, kFieldRows[field], 2, (int)strlen(captions[field])), captions[field]);
    // The fields must be blank over their full length, with no stray zeros or text from the empty
    // record.
    EXPECT_EQ(fieldText(field), std::string((size_t)kFieldLengths[field], ' '));
  }
  // From column 2 only 78 characters remain on the row, so the expected text ends with the x of
  // the right border in column 79.
  EXPECT_EQ(textAt(l, 23, 2, 80), "Use the tab key to move between input fields.                                x");
  EXPECT_EQ(textAt(l, 24, 2, 80), "F1 exit, F2 save, F3 clear screen, F4 clear field.                           x");
  // The file is there and empty while the form is open, and leaving without a save adds nothing to
  // it.
  EXPECT_EQ(inventoryFile(), "");
  finish();
  EXPECT_EQ(inventoryFile(), "");
}

TEST_F(StockpadTerminal, ColoursOfTheWindowAndTheEmptyFieldPositions) {
  startForm();
  std::vector<std::string> coloured = quilltest::colouredScreenLines(session);
  // Pair 1 is colour 14 on 15 (bright cyan on bright white), pair 2 is 14 on 13.
  EXPECT_EQ(coloured[0].rfind("\x1b[96m\x1b[107m", 0), 0u) << coloured[0];
  // Eight spaces between the two background codes show that the field colour covers just the 8
  // positions of the product number. A field one position longer or shorter would not match.
  EXPECT_NE(coloured[3].find("\x1b[105m        \x1b[107m"), std::string::npos) << coloured[3];
  EXPECT_NE(coloured[5].find("\x1b[105m" + std::string(25, ' ') + "\x1b[107m"), std::string::npos);
  finish();
}

TEST_F(StockpadTerminal, EightColourTerminalGetsBlueOnRedAndNoFieldPair) {
  TerminalOptions options;
  // This terminal type has eight colours, so colours 13 to 15 do not exist and the program must
  // fall back.
  options.term = "screen";
  startForm("", options);
  std::vector<std::string> coloured = quilltest::colouredScreenLines(session);
  // 34 is blue text and 41 a red background.
  EXPECT_EQ(coloured[0].rfind("\x1b[34m\x1b[41m", 0), 0u) << coloured[0];
  finish();
}

TEST_F(StockpadTerminal, TerminalThatCanChangeColoursGetsThemRedefined) {
  TerminalOptions options;
  options.term = "xterm-256color";
  // The new colour definitions go out as control sequences and are not part of the screen's text,
  // so the raw output has to be recorded.
  options.recordOutput = true;
  startForm("", options);
  std::string output = quilltest::rawOutput(session);
  // Each sequence gives a colour number and its new red, green and blue values in hexadecimal. The
  // three are searched for separately, so their order does not matter.
  EXPECT_NE(output.find("\x1b]4;15;rgb:28/28/28\x1b\\"), std::string::npos);
  EXPECT_NE(output.find("\x1b]4;14;rgb:33/FF/00\x1b\\"), std::string::npos);
  EXPECT_NE(output.find("\x1b]4;13;rgb:FF/CC/00\x1b\\"), std::string::npos);
  finish();
}

TEST_F(StockpadTerminal, ValidSaveIsOnDiskBeforeF1) {
  startForm();
  // The quantity "12ab" is accepted and stored as 12: the digits at the front count and the
  // letters after them are dropped.
  saveItem({"1001", "Widget", "12ab", "3.5", "4"});
  expectAdded(1001);
  std::string expected = inventoryRecord(1001, "Widget", 12, 3.5f, 4);
  // Read while the program still runs, so a record held back in a buffer until exit would be
  // missing here. The second check shows that leaving does not write it again.
  EXPECT_EQ(inventoryFile(), expected);
  finish();
  EXPECT_EQ(inventoryFile(), expected);
}

TEST_F(StockpadTerminal, EmptyDescriptionAndFullLengthDescriptionAreStored) {
  startForm();
  // The description may be empty, unlike the four number fields. 0.25 and 3.5 have exact float
  // forms, so the bytes can be compared without rounding.
  saveItem({"1", "", "2", "0.25", "3"});
  expectAdded(1);
  // Exactly 25 characters, the longest description the field takes, which leaves the 26th byte as
  // the terminator.
  std::string full = "Twenty five characters ok";
  saveItem({"2", full, "5", "7", "99999"});
  expectAdded(2);
  finish();
  EXPECT_EQ(inventoryFile(), inventoryRecord(1, "", 2, 0.25f, 3) + inventoryRecord(2, full, 5, 7.0f, 99999));
}

TEST_F(StockpadTerminal, NumberSavedEarlierInTheRunIsRefused) {
  startForm();
  saveItem({"1001", "Widget", "1", "1", "1"});
  expectAdded(1001);
  saveItem({"1001", "Other", "2", "2", "2"});
  expectDuplicate(1001);
  // A refused save keeps what was typed, so the operator can correct the number. After an accepted
  // save the next key clears the form instead.
  EXPECT_EQ(fieldText(1), "Other" + std::string(20, ' '));
  finish();
  // One record of 42 bytes: the second save wrote nothing.
  EXPECT_EQ(inventoryFile().size(), 42u);
}

TEST_F(StockpadTerminal, NumberOnFileAtStartIsRefused) {
  std::string records = recordsWithNumbers({500});
  startForm(records);
  saveItem({"500", "Again", "1", "1", "1"});
  expectDuplicate(500);
  // The next key clears the message with the part that wrapped.
  quilltest::sendKeys(session, {"Tab"});
  // The message covered the right border of row 21 and the left border of row 22. Clearing it
  // leaves blanks there, so each row keeps only its other border.
  EXPECT_TRUE(quilltest::waitForScreen(session, [](const std::vector<std::string> &l) {
    return textAt(l, 21, 0, 80) == "x" + std::string(79, ' ') && textAt(l, 22, 0, 80) == std::string(79, ' ') + "x";
  })) << screen();
  finish();
  EXPECT_EQ(inventoryFile(), records);
}

// One set of fields with a single bad value. The caption is the name the form must give for the
// field at fault.
struct InvalidFieldCase {
  const char *name;
  std::vector<std::string> fields;
  const char *caption;
};

// Googletest finds this function by the type's namespace and prints the case name in place of its
// raw bytes.
void PrintTo(const InvalidFieldCase &c, std::ostream *os) { *os << c.name; }

class StockpadInvalidField : public StockpadTerminal, public ::testing::WithParamInterface<InvalidFieldCase> {};

TEST_P(StockpadInvalidField, IsNamedAndNothingIsWritten) {
  startForm();
  // The keys of the bad set are typed like any other, and only the save checks them.
  saveItem(GetParam().fields);
  EXPECT_TRUE(quilltest::waitForText(session, 20, 2,
                                     std::string("The data in the field: ") + GetParam().caption + " is invalid"))
      << screen();
  EXPECT_TRUE(quilltest::waitForText(session, 21, 2, kSaveRefused)) << screen();
  finish();
  // The file was created empty at start and must still be empty after the refused save and the
  // exit.
  EXPECT_EQ(inventoryFile(), "");
}

// Each set is valid but for one field. 9999999999 fits the ten positions of the quantity but
// exceeds 2147483647, the largest 32-bit number. "0.00" is a number but zero, and "nan" is a text
// that C's own conversion functions accept as a float, so a check that only asks whether
// conversion worked would let it through.
INSTANTIATE_TEST_SUITE_P(
    Fields, StockpadInvalidField,
    ::testing::Values(InvalidFieldCase{"EmptyProductNumber", {"", "x", "1", "1", "1"}, "Product Number"},
                      InvalidFieldCase{"ZeroProductNumber", {"0", "x", "1", "1", "1"}, "Product Number"},
                      InvalidFieldCase{"LettersProductNumber", {"abc", "x", "1", "1", "1"}, "Product Number"},
                      InvalidFieldCase{"QuantityBeyond32Bits", {"1", "x", "9999999999", "1", "1"}, "Quantity"},
                      InvalidFieldCase{"ZeroCost", {"1", "x", "1", "0.00", "1"}, "Cost"},
                      InvalidFieldCase{"CostThatIsNoNumber", {"1", "x", "1", "nan", "1"}, "Cost"},
                      InvalidFieldCase{"EmptyUnit", {"1", "x", "1", "1", ""}, "Unit"}),
    [](const ::testing::TestParamInfo<InvalidFieldCase> &info) { return std::string(info.param.name); });

// Keys pressed in one field and what must show afterwards. The cursor column counts from the left
// of the screen, so 20 is the start of the field and 23 comes after three characters.
struct EditCase {
  const char *name;
  int field;
  std::vector<Keystroke> keys;
  std::string expectedText;
  int expectedCol;  // cursor column
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class StockpadEditing : public StockpadTerminal, public ::testing::WithParamInterface<EditCase> {};

TEST_P(StockpadEditing, ChangesTheFieldAndMovesTheCursor) {
  const EditCase &c = GetParam();
  startForm();
  // The form opens in field 0, so one Tab for each field before the wanted one leads to it.
  for (int f = 0; f < c.field; f++) quilltest::sendKeys(session, {"Tab"});
  press(c.keys);
  int row = kFieldRows[c.field];
  // Text and cursor are awaited separately, as the screen may be caught between the two changes.
  EXPECT_TRUE(waitForField(c.field, c.expectedText)) << screen();
  EXPECT_TRUE(quilltest::waitForCursor(session, row, c.expectedCol));
  // Keys that change nothing may still be on their way: a Tab behind them
  // shows when all are handled.
  quilltest::sendKeys(session, {"Tab"});
  // The remainder wraps the last field to the first: from field 4 the next is 5 % 5 = 0, at row 3.
  ASSERT_TRUE(quilltest::waitForCursor(session, kFieldRows[(c.field + 1) % 5], kInputCol));
  EXPECT_TRUE(waitForField(c.field, c.expectedText)) << screen();
  finish();
}

// In the first case Home and Right put the cursor on b at column 21; Delete removes b and steps
// back to 20. In the unit field five Rights reach column 25, the sixth adds nothing, and Left
// gives 24. A key that changes nothing shows the cursor at the field start but does not move the
// typing position: after "12", minus, comma and Enter, the 3 still goes behind the 2, giving "123"
// and column 23.
INSTANTIATE_TEST_SUITE_P(
    Keys, StockpadEditing,
    ::testing::Values(
        EditCase{
            "DeleteRemovesAtTheCursorAndMovesLeft", 0, {text("abc"), key("Home"), key("Right"), key("DC")}, "ac", 20},
        EditCase{"DeleteAtTheStartStaysAtTheStart", 0, {text("abc"), key("Home"), key("DC")}, "bc", 20},
        EditCase{
            "BackspaceRemovesBeforeTheCursor", 0, {text("abc"), key("Home"), key("Right"), key("BSpace")}, "bc", 20},
        EditCase{"BackspaceAtTheEnd", 0, {text("abc"), key("BSpace")}, "ab", 22},
        EditCase{"TypingAtHomeInserts", 0, {text("abc"), key("Home"), text("x")}, "xabc", 21},
        EditCase{"TypingInsideInserts", 1, {text("ac"), key("Left"), text("b")}, "abc", 22},
        EditCase{"EndGoesToTheEndOfTheText", 0, {text("abc"), key("Home"), key("End")}, "abc", 23},
        // A key that does nothing leaves the cursor at the field start.
        EditCase{"LeftStopsAtTheStart", 0, {text("a"), key("Left"), key("Left")}, "a", 20},
        EditCase{"RightPassesTheEndOfTheText", 0, {text("ab"), key("Right"), key("Right")}, "ab", 24},
        EditCase{"RightStopsAtTheFieldLength",
                 4,
                 {key("Right"), key("Right"), key("Right"), key("Right"), key("Right"), key("Right"), key("Left")},
                 "",
                 24},
        EditCase{"TypedBeyondTheTextIsHiddenInAFieldWithText", 0, {text("ab"), key("Right"), text("z")}, "ab", 24},
        EditCase{"TypedBeyondTheTextShowsInAnEmptyField", 0, {key("Right"), key("Right"), text("5")}, "  5", 23},
        EditCase{"NinthDigitIsIgnored", 0, {text("123456789")}, "12345678", 20},
        EditCase{
            "TwentySixthCharacterIsIgnored", 1, {text("abcdefghijklmnopqrstuvwxyz")}, "abcdefghijklmnopqrstuvwxy", 20},
        EditCase{"InsertIntoAFullFieldIsIgnored", 3, {text("1234567"), key("Home"), text("9")}, "1234567", 20},
        EditCase{"EnterLeavesTheCursorAtTheFieldStart", 2, {text("12"), key("Enter")}, "12", 20},
        EditCase{"MinusCommaAndEnterChangeNothing",
                 0,
                 {text("12"), text("-"), text(","), key("Enter"), text("3")},
                 "123",
                 23},
        EditCase{"F4ClearsTheField", 1, {text("Widget"), key("F4")}, "", 20}),
    [](const ::testing::TestParamInfo<EditCase> &info) { return std::string(info.param.name); });

TEST_F(StockpadTerminal, TabAndBackTabWrapAroundTheFields) {
  startForm();
  // Going back from the first field leads to the last, at row 11, and Tab from there returns to
  // the first.
  quilltest::sendKeys(session, {"BTab"});
  EXPECT_TRUE(quilltest::waitForCursor(session, 11, kInputCol));
  quilltest::sendKeys(session, {"Tab"});
  EXPECT_TRUE(quilltest::waitForCursor(session, 3, kInputCol));
  quilltest::typeText(session, "12");
  quilltest::sendKeys(session, {"Tab", "Tab"});
  EXPECT_TRUE(quilltest::waitForCursor(session, 7, kInputCol));
  // Back in the first field the cursor stands at its start, column 20, and not behind the "12"
  // typed before.
  quilltest::sendKeys(session, {"BTab", "BTab"});
  EXPECT_TRUE(quilltest::waitForCursor(session, 3, kInputCol));
  finish();
}

TEST_F(StockpadTerminal, F4ClearsOnlyTheCurrentField) {
  startForm();
  // Left puts the cursor inside the text, so the test also shows that F4 clears the whole field
  // and not just the part behind the cursor.
  press({text("123"), key("Tab"), text("abc"), key("Left"), key("F4")});
  EXPECT_TRUE(waitForField(1, ""));
  EXPECT_TRUE(quilltest::waitForCursor(session, 5, kInputCol));
  EXPECT_EQ(fieldText(0), "123     ");
  // Typing after the clear must start at the first position, with nothing of "abc" coming back.
  press({text("x")});
  EXPECT_TRUE(waitForField(1, "x"));
  finish();
}

TEST_F(StockpadTerminal, F3ClearsTheFormAndItsMessagesAndLeavesNoBorder) {
  startForm();
  // Product number 0 is refused, which fills the form and puts messages on rows 20 and 21 for F3
  // to remove.
  saveItem({"0", "Widget", "1", "1", "1"});
  ASSERT_TRUE(quilltest::waitForText(session, 21, 2, kSaveRefused));
  quilltest::sendKeys(session, {"F3"});
  const std::string blankRow(80, ' ');
  // F3 removes the border too, so a blank top row is the sign that the key was handled. Before it
  // the row holds line characters.
  ASSERT_TRUE(quilltest::waitForScreen(session, [&](const std::vector<std::string> &l) { return l[0] == blankRow; }))
      << screen();
  std::vector<std::string> l = lines();
  EXPECT_EQ(l[29], blankRow);
  // The heading is drawn again, but column 0 of its row stays blank where the border was.
  EXPECT_EQ(textAt(l, 1, 0, 46), std::string(36, ' ') + "Inventory ");
  EXPECT_EQ(l[20], blankRow);
  EXPECT_EQ(l[21], blankRow);
  for (int field = 0; field < 5; field++) EXPECT_EQ(fieldText(field), std::string((size_t)kFieldLengths[field], ' '));
  EXPECT_TRUE(quilltest::waitForCursor(session, 3, kInputCol));
  // The save after F3 takes only what was typed after it.
  saveItem({"7", "", "1", "1", "1"});
  // The description was left empty, so if "Widget" had survived F3 the record compared below would
  // contain it.
  expectAdded(7);
  finish();
  EXPECT_EQ(inventoryFile(), inventoryRecord(7, "", 1, 1.0f, 1));
}

TEST_F(StockpadTerminal, KeyAfterASaveClearsTheFormAndIsTyped) {
  startForm();
  saveItem({"1001", "Widget", "12", "3.5", "4"});
  expectAdded(1001);
  // This one key does two things: it clears the saved item from the form and is then typed into
  // the first field.
  quilltest::typeText(session, "7");
  EXPECT_TRUE(waitForField(0, "7")) << screen();
  EXPECT_TRUE(quilltest::waitForCursor(session, 3, 21));
  for (int field = 1; field < 5; field++) EXPECT_EQ(fieldText(field), std::string((size_t)kFieldLengths[field], ' '));
  // The message is gone from row 20. The left border stays, and the right one is blanked together
  // with the rest of the row.
  EXPECT_EQ(textAt(lines(), 20, 0, 80), "x" + std::string(79, ' '));
  finish();
}

TEST_F(StockpadTerminal, FileOfThreeRecordsTakesFourMoreAndFindsThemAll) {
  std::string records = recordsWithNumbers({100, 200, 300});
  startForm(records);
  // The new numbers go above all those on file (400), between them (150 and 350) and below them
  // (50), so the index has to place entries at both ends and inside.
  const int added[] = {400, 150, 350, 50};
  for (int n : added) {
    saveItem({std::to_string(n), "new", "1", "1", "1"});
    expectAdded(n);
  }
  // 50 is now the smallest number and 400 the largest, both added in this run; 200 came from the
  // file. A search that misses either end of the index fails here.
  for (int n : {50, 200, 400}) {
    saveItem({std::to_string(n), "again", "1", "1", "1"});
    expectDuplicate(n);
    // A refused save leaves its text in the fields, so the form is cleared, and the clearing
    // awaited, before the next item is typed.
    quilltest::sendKeys(session, {"F3"});
    ASSERT_TRUE(waitForField(0, ""));
  }
  finish();
  std::string expected = records;
  // The file keeps the order of the saves; only the index is sorted.
  for (int n : added) expected += inventoryRecord(n, "new", 1, 1.0f, 1);
  EXPECT_EQ(inventoryFile(), expected);
}

TEST_F(StockpadTerminal, FileOutOfOrderIsSortedAtStart) {
  startForm(recordsWithNumbers({30, 10, 20}));
  saveItem({"20", "again", "1", "1", "1"});
  expectDuplicate(20);
  quilltest::sendKeys(session, {"F3"});
  ASSERT_TRUE(waitForField(0, ""));
  saveItem({"25", "new", "1", "1", "1"});
  expectAdded(25);
  finish();
  // The start-up trace stands on the terminal once the form is gone.
  std::string all = screen();
  // Each line of the trace is a number and its record number: 30 was first on file, so it has 0.
  // The save of 25 prints a trace as well, but with 25 between 20 and 30, so this text can come
  // only from the start.
  EXPECT_NE(all.find("sorted:\n10, 1, \n20, 2, \n30, 0, \n"), std::string::npos) << all;
}

TEST_F(StockpadTerminal, FormIsRepaintedAfterTheSortTraceOfASave) {
  std::vector<int> numbers;
  // Twenty records make the trace of one save longer than the 30 rows of the screen: 21 entries
  // are printed as read and again as sorted, so the form is scrolled away and must be drawn again
  // in full.
  for (int n = 1; n <= 20; n++) numbers.push_back(n * 10);
  TerminalOptions options;
  options.recordOutput = true;
  startForm(recordsWithNumbers(numbers), options);
  saveItem({"5", "new", "1", "1", "1"});
  std::string traceEnd = "\n190, 18, \n200, 19, \n";
  // Used only to poll: the screen lines are ignored, and the recorded output is searched until the
  // last sorted list is complete. Number 5 must stand in it with record number 20, behind records
  // 0 to 19. Checking the form before this point could find it as it was before the trace.
  ASSERT_TRUE(quilltest::waitForScreen(session, [&](const std::vector<std::string> &) {
    std::string output = quilltest::rawOutput(session);
    size_t sorted = output.rfind("sorted:");
    return sorted != std::string::npos && output.find("\n5, 20, ", sorted) != std::string::npos &&
           output.find(traceEnd, sorted) != std::string::npos;
  }));
  // Looks at all four corners, the heading, a caption and the help text, so a form that was only
  // partly redrawn does not pass.
  EXPECT_TRUE(quilltest::waitForScreen(session, [](const std::vector<std::string> &l) {
    return l.size() == 30 && l[0] == "l" + std::string(78, 'q') + "k" && textAt(l, 1, 36, 9) == "Inventory" &&
           textAt(l, 3, 2, 14) == "Product Number" && textAt(l, 23, 2, 8) == "Use the " &&
           l[29] == "m" + std::string(78, 'q') + "j";
  })) << screen();
  expectAdded(5);
  finish();
}

TEST_F(StockpadTerminal, FailedWriteEndsWithError101) {
  TerminalOptions options;
  // A file size limit of 0 lets the file be created but makes each write to it fail. The signal
  // the system sends for this would end the program, so the shell ignores it; the program inherits
  // that and gets an ordinary write error.
  options.shellPrefix = "trap '' XFSZ; ulimit -f 0; ";
  startForm("", options);
  saveItem({"1", "x", "1", "1", "1"});
  expectEndedWithError101();
  EXPECT_EQ(inventoryFile(), "");
}

// Two operators on one file: whichever of two saves of one number comes
// second is refused, and a number one session added is refused in the other.
TEST_F(StockpadTerminal, TwoSessionsOnOneFileNeverStoreANumberTwice) {
  startForm();
  // The first session has created the file but saved nothing, so the second one also reads 0
  // records.
  startOtherForm(0);
  typeItem(session, {"1001", "first", "1", "1", "1"});
  typeItem(other, {"1001", "second", "2", "2", "2"});
  // The cursor behind the 1 in the last field shows that all five fields have arrived. Both
  // sessions are ready before either gets F2, which brings the two saves close together.
  ASSERT_TRUE(quilltest::waitForCursor(session, 11, kInputCol + 1));
  ASSERT_TRUE(quilltest::waitForCursor(other, 11, kInputCol + 1));
  quilltest::sendKeys(session, {"F2"});
  quilltest::sendKeys(other, {"F2"});
  // Reduces a screen to one letter: a for added, d for duplicate and ? while neither message
  // shows. The added message is compared as a prefix, since the text read from the row is longer.
  auto outcome = [](const quilltest::TerminalSession &s) {
    std::vector<std::string> l = quilltest::screenLines(s);
    if (textAt(l, 20, 2, 80).rfind(addedMessage(1001), 0) == 0) return 'a';
    return showsDuplicate(l, 1001) ? 'd' : '?';
  };
  char first = '?', second = '?';
  // The wait is driven by the first session's screen, but each round reads both, and it ends when
  // both have a result.
  ASSERT_TRUE(quilltest::waitForScreen(session,
                                       [&](const std::vector<std::string> &) {
                                         first = outcome(session);
                                         second = outcome(other);
                                         return first != '?' && second != '?';
                                       }))
      << screen(session) << screen(other);
  // F2 went to session first, but under load the other may take the lock first.
  const std::string outcomes = std::string() + first + second;
  // "aa" would mean the number was stored twice, and "dd" that it was lost.
  ASSERT_TRUE(outcomes == "ad" || outcomes == "da") << outcomes;
  // The two items differ in description and values, so the file shows which session's record was
  // stored, and it must be the one that reported success.
  const std::string stored =
      outcomes == "ad" ? inventoryRecord(1001, "first", 1, 1.0f, 1) : inventoryRecord(1001, "second", 2, 2.0f, 2);
  EXPECT_EQ(inventoryFile(), stored);

  quilltest::sendKeys(session, {"F3"});
  quilltest::sendKeys(other, {"F3"});
  // The first session indexed the file before 2002 was added, so it can refuse the number only if
  // it takes in the new record before its check.
  saveItem(other, {"2002", "by the other", "1", "1", "1"});
  expectAdded(other, 2002);
  saveItem(session, {"2002", "again", "1", "1", "1"});
  expectDuplicate(session, 2002);
  finish(session);
  finish(other);
  EXPECT_EQ(inventoryFile(), stored + inventoryRecord(2002, "by the other", 1, 1.0f, 1));
}

// Each session enters what the other appended before it writes: every
// record lands at its record number, as a later start-up's sort shows.
TEST_F(StockpadTerminal, RecordsOfTwoSessionsLandAtTheirRecordNumbers) {
  // Record 0 is 30. The first session adds 20 as record 1 and the other 10 as record 2; then the
  // first adds 5 as record 3. Each writer has to count the other's record first.
  startForm(recordsWithNumbers({30}));
  startOtherForm(1);
  saveItem(session, {"20", "by the first", "1", "1", "1"});
  expectAdded(session, 20);
  saveItem(other, {"10", "by the other", "1", "1", "1"});
  expectAdded(other, 10);
  quilltest::sendKeys(other, {"F3"});
  // 20 was stored by the first session, so the other knows of it only from the file.
  saveItem(other, {"20", "again", "1", "1", "1"});
  expectDuplicate(other, 20);
  quilltest::sendKeys(session, {"F3"});
  saveItem(session, {"5", "by the first", "1", "1", "1"});
  expectAdded(session, 5);
  finish(session);
  finish(other);
  EXPECT_EQ(inventoryFile(), recordsWithNumbers({30}) + inventoryRecord(20, "by the first", 1, 1.0f, 1) +
                                 inventoryRecord(10, "by the other", 1, 1.0f, 1) +
                                 inventoryRecord(5, "by the first", 1, 1.0f, 1));

  // The ended session is stopped before start() puts a new one in the same member; otherwise
  // TearDown could no longer reach it.
  quilltest::stopTerminal(session);
  start();
  waitForForm(session, 4);
  finish();
  std::string all = screen();
  // The fresh start reads the numbers from the file, so the record numbers in its trace are the
  // real positions: 5 is at 3, 10 at 2, 20 at 1 and 30 at 0.
  EXPECT_NE(all.find("sorted:\n5, 3, \n10, 2, \n20, 1, \n30, 0, \n"), std::string::npos) << all;
}

// invData.dat restored from a backup while the form is open, as rsync or
// cp and mv do it (a new file under the name), or as cp over it does (the
// same file, of the same size, rewritten in place): the next save goes to
// the file now named so, checked against its numbers; the index loaded from
// it is not traced again.
class StockpadRestoredBackup : public StockpadTerminal, public ::testing::WithParamInterface<const char *> {};

TEST_P(StockpadRestoredBackup, SaveGoesToTheRestoredFileCheckedAgainstItsRecords) {
  TerminalOptions options;
  options.recordOutput = true;
  startForm(recordsWithNumbers({20, 10}), options);
  // The backup also holds two records, so the size of invData.dat does not change and cannot
  // reveal the restore.
  quilltest::writeFile(workDir + "/backup.dat", recordsWithNumbers({40, 30}));
  shellInWorkDir(GetParam());
  // 10 was on the old file and is not on the restored one, so it is accepted only if the old index
  // has been dropped.
  saveItem({"10", "after the restore", "1", "1", "1"});
  expectAdded(10);
  EXPECT_EQ(inventoryFile(), recordsWithNumbers({40, 30}) + inventoryRecord(10, "after the restore", 1, 1.0f, 1));
  quilltest::sendKeys(session, {"F3"});
  // 30 is on the restored file only and must be refused.
  saveItem({"30", "again", "1", "1", "1"});
  expectDuplicate(30);
  finish();
  // The start-up's trace and the first save's, over the index loaded from
  // the new file: sorted, without a trace of its own.
  std::string output = quilltest::rawOutput(session);
  size_t traces = 0;
  // Starting each search one character after the last find counts each heading once.
  for (size_t at = output.find("as read:"); at != std::string::npos; at = output.find("as read:", at + 1)) traces++;
  EXPECT_EQ(traces, 2u);
  // 30 stands before 40 although the restored file holds them as 40, 30: the loaded index was
  // sorted before 10 was added behind it as record 2.
  EXPECT_NE(output.find("as read:\n30, 1, \n40, 0, \n10, 2, "), std::string::npos);
}

// Moving a copy over the name puts a different file under it, while the program still holds the
// old one open. Copying onto the name keeps the same file and replaces its contents, so comparing
// the file's identity alone would not notice it.
INSTANTIATE_TEST_SUITE_P(Restores, StockpadRestoredBackup,
                         ::testing::Values("cp backup.dat tmp && mv tmp invData.dat", "cp backup.dat invData.dat"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // commands themselves cannot serve as names.
                           return std::string(info.index == 0 ? "ReplacedUnderItsName" : "CopiedOverInPlace");
                         });

// invData.dat emptied in place and refilled by another session past the
// count this one indexed: this one's next saves check against the new
// records only.
TEST_F(StockpadTerminal, SaveAfterTheFileWasEmptiedAndRefilledChecksTheNewRecords) {
  startForm(recordsWithNumbers({10, 20}));
  // The redirection cuts the file to zero bytes but keeps it the same file, still open in the
  // first session.
  shellInWorkDir(": > invData.dat");
  startOtherForm(0);
  // Three records are one more than the two the first session indexed, so by size alone, 126 bytes
  // after 84, the file looks as if one record had been appended.
  for (int n : {30, 40, 50}) {
    saveItem(other, {std::to_string(n), "item", "1", "1", "1"});
    expectAdded(other, n);
    quilltest::sendKeys(other, {"F3"});
  }
  finish(other);
  // 40 is record 1 of the new contents, a position the first session had already indexed as 20.
  // Reading only what lies past the old count would miss it.
  saveItem({"40", "again", "1", "1", "1"});
  expectDuplicate(40);
  quilltest::sendKeys(session, {"F3"});
  ASSERT_TRUE(waitForField(0, ""));
  // 20 is no longer on file, so an index that kept its old entries would refuse it.
  saveItem({"20", "only the old file had it", "1", "1", "1"});
  expectAdded(20);
  finish();
  EXPECT_EQ(inventoryFile(),
            recordsWithNumbers({30, 40, 50}) + inventoryRecord(20, "only the old file had it", 1, 1.0f, 1));
}

TEST_F(StockpadTerminal, SaveAfterTheFileWasRemovedEndsWithError101AndCreatesNothing) {
  startForm(recordsWithNumbers({10}));
  // The program's open stream follows the moved file, so a save that did not look at the name
  // again would end up in archived.dat.
  shellInWorkDir("mv invData.dat archived.dat");
  saveItem({"11", "nowhere", "1", "1", "1"});
  std::string all = expectEndedWithError101();
  // The success message must not appear, not even for a moment before the error that ends the run.
  EXPECT_EQ(all.find("The record was added"), std::string::npos) << all;
  struct stat status;
  // A failing stat shows that the save did not create the file anew, and the next check that the
  // moved one is unchanged.
  EXPECT_NE(stat((workDir + "/invData.dat").c_str(), &status), 0);
  EXPECT_EQ(quilltest::readFile(workDir + "/archived.dat"), recordsWithNumbers({10}));
}

// Another run (here the test) holds the lock: the save says that it waits,
// then gives its usual result once the lock is free.
TEST_F(StockpadTerminal, SaveThatWaitsForTheLockSaysSoThenAddsTheRecord) {
  startForm();
  // A lock of this kind belongs to the opening of the file, so this descriptor of the test's own
  // conflicts with the program's. A read-only one is enough to hold it exclusively.
  int holder = open((workDir + "/invData.dat").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  saveItem({"7", "bolts", "1", "1", "1"});
  const std::string waiting = "Waiting for file invData.dat, in use by another run . . .";
  EXPECT_TRUE(quilltest::waitForText(session, 21, 2, waiting)) << screen();
  // Nothing may be written while the program waits.
  EXPECT_EQ(inventoryFile(), "");
  // Closing the descriptor gives up the lock, and the waiting save goes on without another key.
  close(holder);
  expectAdded(7);
  // The notice is removed from row 21 once the save is done, so it does not stand beside the
  // result.
  EXPECT_TRUE(quilltest::waitForText(session, 21, 0, "x" + std::string(79, ' '))) << screen();
  finish();
  EXPECT_EQ(inventoryFile(), inventoryRecord(7, "bolts", 1, 1.0f, 1));
}

// A signal that ends the form gives the terminal back as F1 does (echo and
// line input, the normal screen, the cursor) and ends with its own status.
class StockpadEndingSignal : public StockpadTerminal, public ::testing::WithParamInterface<int> {};

TEST_P(StockpadEndingSignal, RestoresTheTerminalAndEndsWithTheSignal) {
  TerminalOptions options;
  options.shellPrefix = "ulimit -c 0; ";  // no core file from SIGQUIT
  startForm(recordsWithNumbers({10}), options);
  // Both checks before the signal make sure that there is something to restore: the form has
  // turned line input off and runs on the alternate screen.
  ASSERT_FALSE(quilltest::terminalInLineMode(session));
  ASSERT_EQ(quilltest::paneFormat(session, "#{alternate_on}"), "1");
  quilltest::signalProgram(session, GetParam());
  // A shell reports a program ended by a signal as 128 plus its number, so SIGINT, number 2, gives
  // 130. The handler must therefore let the signal end the process after restoring the terminal.
  EXPECT_EQ(quilltest::waitForExit(session), 128 + GetParam());
  EXPECT_TRUE(quilltest::terminalInLineMode(session));
  // In this order: the normal screen is back, the cursor is visible and the cursor keys are out of
  // application mode.
  EXPECT_EQ(quilltest::paneFormat(session, "#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0");
  EXPECT_EQ(inventoryFile(), recordsWithNumbers({10}));
}

INSTANTIATE_TEST_SUITE_P(Signals, StockpadEndingSignal, ::testing::Values(SIGINT, SIGTERM, SIGQUIT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                           // Gives the short name, such as INT, which is valid as part of a test
                           // name.
                           return std::string(sigabbrev_np(info.param));
                         });

// A closed standard output is never taken by invData.dat: neither the
// sort's trace nor the form goes into the file. Without an output the form
// cannot run, as with one on /dev/null: status 1.
TEST_F(StockpadTerminal, ClosedStandardOutputLeavesInvDataUntouched) {
  std::string records = recordsWithNumbers({30, 10, 20});
  quilltest::writeFile(workDir + "/invData.dat", records);
  TerminalOptions options;
  // Closes descriptor 1 before the program starts. A newly opened file gets the lowest free
  // number, so invData.dat could become standard output and receive whatever is printed.
  options.shellPrefix = "exec >&-; ";
  start(options);
  EXPECT_EQ(quilltest::waitForExit(session), 1) << screen();
  EXPECT_EQ(inventoryFile(), records);
}

// Keys saved before the keyboard goes away are on file; then the run ends
// at once. The keyboard is a terminal of the test's own, given to the
// program as its standard input, raw so that the keys pass as typed, and
// then closed.
TEST_F(StockpadTerminal, KeyboardThatGoesAwayEndsTheRunWithStatus1) {
  // The flags keep the new terminal from becoming the test's controlling terminal and from being
  // passed on to the programs it starts. A copy held by one of those would keep the terminal alive
  // after the close below.
  int keyboard = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(keyboard, 0);
  // Access has to be granted and the lock removed before the other side of the terminal can be
  // opened.
  ASSERT_EQ(grantpt(keyboard), 0);
  ASSERT_EQ(unlockpt(keyboard), 0);
  const std::string keyboardName = ptsname(keyboard);
  // The test opens the program's side first to set its modes, and keeps it open until the program
  // has it too, so the modes are not lost in between.
  int input = open(keyboardName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(input, 0);
  termios modes;
  ASSERT_EQ(tcgetattr(input, &modes), 0);
  // Raw mode passes Tab and Escape through at once, without echo or waiting for a line end.
  cfmakeraw(&modes);
  ASSERT_EQ(tcsetattr(input, TCSANOW, &modes), 0);
  TerminalOptions options;
  options.shellPrefix = "exec <" + keyboardName + "; ";
  start(options);
  waitForForm(session, 0);
  // The form is up, so the program now holds this side itself and the test's copy is no longer
  // needed.
  close(input);
  // The fields are separated by tabs, and the escape sequence at the end is the F2 key.
  const std::string keys = "7\tbolts\t12\t3.5\t1\x1bOQ";
  ASSERT_EQ(write(keyboard, keys.data(), keys.size()), (ssize_t)keys.size());
  expectAdded(7);
  // With the controlling side closed, the program's next read finds no more input. The save was
  // awaited first, so the record is on file by then.
  close(keyboard);
  EXPECT_EQ(quilltest::waitForExit(session), 1);
  std::string all = quilltest::joinedScreenText(session);
  EXPECT_NE(all.find("Error: no more keys can be read from the terminal, the process is terminating abnormally"),
            std::string::npos)
      << all;
  EXPECT_EQ(quilltest::programErrors(session), "");
  EXPECT_EQ(inventoryFile(), inventoryRecord(7, "bolts", 12, 3.5f, 1));
}

TEST_F(StockpadTerminal, ResizeBelowTheFormAsksToEnlargeAndBackRepaintsTheForm) {
  startForm();
  // Only two fields are typed and the number is 0, so the save is refused and leaves text,
  // messages and a cursor position that the resize must not lose.
  saveItem({"0", "Widget"});
  ASSERT_TRUE(quilltest::waitForText(session, 21, 2, kSaveRefused));
  const quilltest::CursorPosition cursor = quilltest::cursorPosition(session);
  quilltest::resizeTerminal(session, 60, 20);
  // The line as curses breaks it at the 60th column.
  EXPECT_TRUE(quilltest::waitForScreen(session, [](const std::vector<std::string> &l) {
    // The message has 100 characters: 60 fill the first row and 40 go on the second.
    return l.size() == 20 && l[0] + l[1].substr(0, 40) ==
                                 "This program needs a terminal of at least 80 columns by 30 rows: please enlarge "
                                 "the terminal window.";
  })) << screen();
  // Keys typed while the form is hidden must be dropped. If they were kept, the description would
  // no longer read "Widget" below.
  press({text("ignored")});
  quilltest::resizeTerminal(session, 80, 30);
  EXPECT_TRUE(quilltest::waitForScreen(session, [](const std::vector<std::string> &l) {
    return l.size() == 30 && l[0] == "l" + std::string(78, 'q') + "k" && l[29] == "m" + std::string(78, 'q') + "j" &&
           textAt(l, 1, 36, 9) == "Inventory" && textAt(l, 24, 2, 9) == "F1 exit, " &&
           textAt(l, kFieldRows[1], kInputCol, 6) == "Widget";
  })) << screen();
  std::vector<std::string> l = lines();
  // The fields and both messages come back as they were before the window shrank.
  EXPECT_EQ(fieldText(0), "0       ");
  EXPECT_EQ(fieldText(1), "Widget" + std::string(19, ' '));
  EXPECT_EQ(textAt(l, 20, 2, 48), "The data in the field: Product Number is invalid");
  EXPECT_EQ(textAt(l, 21, 2, (int)strlen(kSaveRefused)), kSaveRefused);
  EXPECT_TRUE(quilltest::waitForCursor(session, cursor.row, cursor.col));
  // The form goes on where it was.
  press({key("BTab"), key("End"), key("BSpace"), text("8"), key("Tab"), key("Tab"), text("1"), key("Tab"), text("1"),
         key("Tab"), text("1"), key("F2")});
  // The keys before this went back to the number, replaced the 0 with 8 and filled the three
  // fields still empty. The description typed before the resize is saved with them.
  expectAdded(8);
  finish();
  EXPECT_EQ(inventoryFile(), inventoryRecord(8, "Widget", 1, 1.0f, 1));
}

struct TerminalSizeCase {
  int cols;
  int rows;
  bool accepted;
};

void PrintTo(const TerminalSizeCase &c, std::ostream *os) { *os << c.cols << " x " << c.rows; }

class StockpadTerminalSize : public StockpadTerminal, public ::testing::WithParamInterface<TerminalSizeCase> {};

TEST_P(StockpadTerminalSize, IsCheckedAgainst80By30) {
  TerminalOptions options;
  options.cols = GetParam().cols;
  options.rows = GetParam().rows;
  // An accepted size is shown by the form coming up and ending normally; the rest of the test is
  // for sizes that are refused.
  if (GetParam().accepted) {
    startForm("", options);
    finish();
    return;
  }
  start(options);
  EXPECT_EQ(quilltest::waitForExit(session), 1);
  std::string all = quilltest::joinedScreenText(session);
  // The message asks for a restart, unlike the one shown when a running form is made too small,
  // because here the program ends.
  EXPECT_NE(all.find("This program needs a terminal of at least 80 columns by 30 rows: please enlarge the "
                     "terminal window and restart the program.\n"),
            std::string::npos)
      << all;
  EXPECT_EQ(quilltest::programErrors(session), "");
}

// One row too few, one column too few, and the exact minimum, so each limit is tested on its own
// and a comparison off by one fails.
INSTANTIATE_TEST_SUITE_P(Sizes, StockpadTerminalSize,
                         ::testing::Values(TerminalSizeCase{80, 29, false}, TerminalSizeCase{79, 30, false},
                                           TerminalSizeCase{80, 30, true}),
                         [](const ::testing::TestParamInfo<TerminalSizeCase> &info) {
                           return std::to_string(info.param.cols) + "x" + std::to_string(info.param.rows);
                         });

TEST_F(StockpadTerminal, UnopenableFileEndsWithError103) {
  // A folder under the name cannot be opened as a data file, whatever rights the user running the
  // test has.
  ASSERT_EQ(mkdir((workDir + "/invData.dat").c_str(), 0700), 0);
  TerminalOptions options;
  options.recordOutput = true;
  start(options);
  EXPECT_EQ(quilltest::waitForExit(session), 103);
  // Before curses starts: the message is all the program wrote.
  const std::string output = quilltest::rawOutput(session);
  const std::string message = "Error 103 - unable to open file invData.dat.";
  // The message begins on a new line and has no line end after it.
  EXPECT_TRUE(output.ends_with("\n" + message)) << output;
  EXPECT_EQ(quilltest::programErrors(session), "");
}

// A way of starting without a usable terminal, with the part of the message that names what is
// missing.
struct NoTerminalCase {
  const char *name;
  const char *shellPrefix;
  const char *term;  // empty: tmux's own
  const char *missing;
  bool outputToFile;  // out.txt in the working folder
};

void PrintTo(const NoTerminalCase &c, std::ostream *os) { *os << c.name; }

class StockpadWithoutTerminal : public StockpadTerminal, public ::testing::WithParamInterface<NoTerminalCase> {};

// Without a terminal to draw on, the run ends before it opens or creates
// invData.dat, with its own message that names what is missing: on the
// terminal, or in the file standard output goes to and, after the
// program's name, on standard error.
TEST_P(StockpadWithoutTerminal, EndsWithStatus1BeforeAnyFileIsMade) {
  const NoTerminalCase &c = GetParam();
  TerminalOptions options;
  options.shellPrefix = c.shellPrefix;
  // An empty term keeps tmux's own, so the case of an empty TERM passes two quotes, which the
  // shell turns into an empty value.
  options.term = c.term;
  start(options);
  EXPECT_EQ(quilltest::waitForExit(session), 1) << screen();
  const std::string message =
      std::string("Error: stockpad needs a terminal: ") + c.missing + ", the process is terminating abnormally";
  if (c.outputToFile) {
    // With standard output in a file the operator would not see the message there, so it must also
    // be on standard error, once in each place.
    EXPECT_EQ(quilltest::readFile(workDir + "/out.txt"), "\n" + message + "\n");
    EXPECT_EQ(quilltest::programErrors(session), "stockpad: " + message + "\n");
  } else {
    std::string all = quilltest::joinedScreenText(session);
    EXPECT_NE(all.find(message), std::string::npos) << all;
    // When the message is already on the terminal, standard error stays empty, so it is not shown
    // twice.
    EXPECT_EQ(quilltest::programErrors(session), "");
  }
  struct stat status;
  // The file must not exist at all; an empty one would show that the terminal was checked too
  // late.
  EXPECT_NE(stat((workDir + "/invData.dat").c_str(), &status), 0);
}

// In the case with /dev/null neither input nor output is a terminal, yet the message names
// standard input, so the input is checked first.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockpadWithoutTerminal,
    ::testing::Values(NoTerminalCase{"TermUnset", "unset TERM; ", "", "TERM is not set", false},
                      NoTerminalCase{"TermEmpty", "", "''", "TERM is not set", false},
                      NoTerminalCase{"TermUnknown", "", "no-such-terminal",
                                     "the terminal type no-such-terminal is unknown", false},
                      NoTerminalCase{"InputFromDevNullOutputToAFile", "exec </dev/null >out.txt; ", "",
                                     "standard input is not one", true},
                      NoTerminalCase{"OutputToAFile", "exec >out.txt; ", "", "standard output is not one", true}),
    [](const ::testing::TestParamInfo<NoTerminalCase> &info) { return std::string(info.param.name); });

}  // namespace
