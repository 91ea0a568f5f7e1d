// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <limits>
#include <string>
#include <vector>

#include "crewroll.h"
#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

std::string crewroll() { return builtProgram("personnel/crewroll/crewroll"); }

// A right-aligned value and the three blanks after it.
std::string cell(int width, const std::string &text) {
  // The comparison guards the subtraction, which is unsigned and would wrap for a text longer than
  // its column. cell(6, "100") gives three blanks, the number and three blanks; cell(6,
  // "12345678") gets no padding and comes out 11 characters long.
  return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, ' ') + text + "   ";
}

// The first line break of a record comes before the colour codes (white background, black text),
// and kThirdLine resets the colours before its own line break, so only the second line is
// coloured.
const std::string kSecondLine = "\n\x1b[47m\x1b[30m";
const std::string kThirdLine = "\x1b[0m\n";

// Built during static initialisation from kSecondLine and kThirdLine, so it has to stay below them
// in this file. Captions use the same widths as the values in the tests; a changed column width
// must be changed in both.
const std::string kHeader =
    "\n\n\t\t\t\t\tMASTERFILE LISTING\n\n\n" + cell(6, "Status") + cell(6, "Emp No") + cell(25, "Last Name") +
    cell(7, "Initial") + cell(15, "First Name") + cell(25, "Street Address") + cell(25, "Town") + cell(4, "Prov") +
    cell(9, "Post Code") + kSecondLine + cell(15, "Telephone") + cell(15, "Birth Date") + cell(3, "Sex") +
    cell(7, "Marital") + cell(15, "Emp Date") + cell(9, "Wage Code") + cell(10, "wage") + cell(12, "Tax Code Fed") +
    cell(13, "Tax Code Prov") + cell(7, "acc Vac") + cell(7, "YTD Vac") + kThirdLine + cell(9, "YTD Gross") +
    cell(11, "YTD Fed Tax") + cell(12, "YTD Prov Tax") + cell(11, "YTD Pension") + cell(13, "Emp Term Date") +
    cell(30, "Last Updated") + "\n\n";

// The records go into the file in the order given, and tail adds raw bytes after the last one, for
// a file that does not end on a record boundary.
ProgramRun runOn(const std::vector<PersonnelMasterRecord> &records, const std::string &tail = "") {
  return runProgram(crewroll(), withFiles({{"personnelMaster.dat", packMaster(records) + tail}}));
}

TEST(Crewroll, NoMasterFileIsInfo100) {
  ProgramRun run = runProgram(crewroll());
  EXPECT_EQ(run.status, 100);
  EXPECT_EQ(run.out, "Info 100 - file personnelMaster.dat is unknown: there are no records to list.");
}

// A file that exists but holds nothing is a normal run with status 0, unlike the absent file
// above: both key lists are empty, yet their captions and the header still appear.
TEST(Crewroll, EmptyMasterFileListsTheCaptionsOnly) {
  ProgramRun run = runOn({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\nas read:\n\nsorted:\n" + kHeader);
}

TEST(Crewroll, OneRecordInTheThreeLineLayout) {
  // The 50 surplus bytes must yield neither a second record nor an error. Each line of the key
  // lists holds the employee number and the record's zero-based position in the file, here 100 and
  // 0.
  ProgramRun run = runOn({onFile(100)}, std::string(50, 'x'));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\nas read:\n100, 0, \n\nsorted:\n100, 0, \n" + kHeader + "record number 1\n" + cell(6, "a") +
                         cell(6, "100") + cell(25, "Smith") + cell(7, "J") + cell(15, "John") +
                         cell(25, "12 Main Street") + cell(25, "Halifax") + cell(4, "NS") + cell(9, "B3H1A1") +
                         kSecondLine + cell(15, "(902)555-1234") + cell(15, "1980/01/31") + cell(3, "m") +
                         cell(7, "s") + cell(15, "2020/03/01") + cell(9, "1") + cell(10, "20.50") + cell(12, "1") +
                         cell(13, "2") + cell(7, "5") + cell(7, "2") + kThirdLine + cell(9, "1234.50") +
                         cell(11, "100.25") + cell(12, "50.50") + cell(11, "12.00") + cell(13, "2025/12/31") +
                         cell(30, "2020/09/13 12:26:40") + "\n\n");
}

// A value wider than its column pushes the rest of its line to the right,
// as a printf width does.
TEST(Crewroll, ValuesWiderThanTheirColumnsPushTheRestOfTheirLine) {
  PersonnelMasterRecord m = onFile(12345678);
  // Floats of this size are 8 apart, and 123456792 is a multiple of 8, so it is stored exactly and
  // prints without a rounding difference. Its 12 characters overrun the column of 10.
  m.wage = 123456792.0f;
  // The minus sign counts towards the width: 11 characters in a column of 7.
  m.accVac = -1234567890;
  ProgramRun run = runOn({m});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\nas read:\n12345678, 0, \n\nsorted:\n12345678, 0, \n" + kHeader + "record number 1\n" +
                         cell(6, "a") + cell(6, "12345678") + cell(25, "Smith") + cell(7, "J") + cell(15, "John") +
                         cell(25, "12 Main Street") + cell(25, "Halifax") + cell(4, "NS") + cell(9, "B3H1A1") +
                         kSecondLine + cell(15, "(902)555-1234") + cell(15, "1980/01/31") + cell(3, "m") +
                         cell(7, "s") + cell(15, "2020/03/01") + cell(9, "1") + cell(10, "123456792.00") +
                         cell(12, "1") + cell(13, "2") + cell(7, "-1234567890") + cell(7, "2") + kThirdLine +
                         cell(9, "1234.50") + cell(11, "100.25") + cell(12, "50.50") + cell(11, "12.00") +
                         cell(13, "2025/12/31") + cell(30, "2020/09/13 12:26:40") + "\n\n");
}

TEST(Crewroll, EmptyFieldsInactiveStatusAndAnInvalidTime) {
  PersonnelMasterRecord m = onFile(100);
  m.status = 'i';
  // A zero byte is written out as it is, so the expected cell needs std::string(1, '\0'); the
  // literal "\0" would convert to an empty string.
  m.initial = '\0';
  // An empty telephone still shows "(", because its pattern opens with a literal, while an empty
  // date shows nothing, because its pattern opens with a digit place.
  setText(m.telephone, "");
  setText(m.birthDate, "");
  setText(m.terminationDate, "");
  // A time this far off has no calendar date that fits the year field, so the column shows the
  // warning text instead.
  m.lastUpdated = std::numeric_limits<int64_t>::max();
  ProgramRun run = runOn({m});
  EXPECT_EQ(run.status, 0);
  // Only the record's block is compared. If the caption is missing, find returns npos and substr
  // throws, which fails the test.
  const std::string row = run.out.substr(run.out.find("record number 1\n"));
  EXPECT_EQ(row, "record number 1\n" + cell(6, "i") + cell(6, "100") + cell(25, "Smith") +
                     cell(7, std::string(1, '\0')) + cell(15, "John") + cell(25, "12 Main Street") +
                     cell(25, "Halifax") + cell(4, "NS") + cell(9, "B3H1A1") + kSecondLine + cell(15, "(") +
                     cell(15, "") + cell(3, "m") + cell(7, "s") + cell(15, "2020/03/01") + cell(9, "1") +
                     cell(10, "20.50") + cell(12, "1") + cell(13, "2") + cell(7, "5") + cell(7, "2") + kThirdLine +
                     cell(9, "1234.50") + cell(11, "100.25") + cell(12, "50.50") + cell(11, "12.00") + cell(13, "") +
                     cell(30, "W100: Warning, invalid date.") + "\n\n");
}

TEST(Crewroll, ListsInEmployeeNumberOrderAndEqualNumbersInFileOrder) {
  // The number 100 stands at positions 1 and 3 with different last names, so a sort that swaps
  // equal keys shows up both in the key list and in the names listed.
  ProgramRun run = runOn({onFile(300), onFile(100, "First"), onFile(200), onFile(100, "Second")});
  EXPECT_EQ(run.status, 0);
  const size_t header = run.out.find(kHeader);
  ASSERT_NE(header, std::string::npos);
  EXPECT_EQ(run.out.substr(0, header),
            "\nas read:\n300, 0, \n100, 1, \n200, 2, \n100, 3, \n"
            "\nsorted:\n100, 1, \n100, 3, \n200, 2, \n300, 0, \n");
  // Each search starts at the previous match, so the blocks must appear in this order. Starting at
  // the header keeps the key lists out of the search.
  size_t at = header;
  const std::string expected[][2] = {{"1", cell(6, "100") + cell(25, "First")},
                                     {"2", cell(6, "100") + cell(25, "Second")},
                                     {"3", cell(6, "200")},
                                     {"4", cell(6, "300")}};
  // The record number counts the lines of the sorted listing, not positions in the file: 300 is
  // first in the file but is listed as record number 4.
  for (const auto &[number, start] : expected) {
    at = run.out.find("record number " + number + "\n" + cell(6, "a") + start, at);
    ASSERT_NE(at, std::string::npos) << number;
  }
}

TEST(Crewroll, UnreadableMasterFileEndsWithItsError) {
  // A socket cannot be opened like a file, whereas a directory can be opened for reading but gives
  // no data, so the two cases reach different errors.
  ProgramRun socketRun =
      runProgram(crewroll(), withFiles({}, [](const std::string &dir) { makeSocket(dir + "/personnelMaster.dat"); }));
  EXPECT_EQ(socketRun.status, 103);
  EXPECT_EQ(socketRun.out, "Error 103: Unable to open file personnelMaster.dat ");
  ProgramRun directoryRun = runProgram(
      crewroll(), withFiles({}, [](const std::string &dir) { mkdir((dir + "/personnelMaster.dat").c_str(), 0755); }));
  EXPECT_EQ(directoryRun.status, 107);
  EXPECT_EQ(directoryRun.out,
            "\nError 107: There were errors encountered when reading file personnelMaster.dat, the process is "
            "terminating abnormally\n");
}

TEST(Crewroll, KeyArraysThatCannotGrowEndWithStatus1) {
  if (kSanitized || programsRunWrapped())
    GTEST_SKIP() << "a sanitizer or memory checker cannot run under a memory limit";
  ProgramRun run = runUnderMemoryLimit(crewroll(), "personnelMaster.dat", 1000000LL * 191);
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, so no part of the key lists may be written before the arrays
  // have their memory.
  EXPECT_EQ(run.out, "\nError: not enough memory for the key arrays, the process is terminating abnormally\n");
}

TEST(Crewroll, ControlBytesOfStoredTextsShowAsQuestionMarks) {
  PersonnelMasterRecord m = onFile(100);
  // Each control byte turns into one question mark and the printable rest of an escape sequence
  // stays, so widths do not change. A hex escape in a literal takes every hex digit that follows;
  // the letters after these escapes must not be a to f.
  setText(m.lastName, "Sm\x1b]0;owned\x07ith");
  m.initial = '\x1b';
  setText(m.firstName, "Jo\x7fhn\r");
  setText(m.townName, "\x1b[2JHalifax");
  // The line break takes the place of a digit: the pattern counts characters, so the fourth one
  // appears as "?" right after "(902)".
  setText(m.telephone, "902\n551234");
  setText(m.birthDate, "1980\t131");
  m.sex = '\x7f';
  ProgramRun run = runOn({m});
  EXPECT_EQ(run.status, 0);
  const std::string row = run.out.substr(run.out.find("record number 1\n"));
  EXPECT_EQ(row, "record number 1\n" + cell(6, "a") + cell(6, "100") + cell(25, "Sm?]0;owned?ith") + cell(7, "?") +
                     cell(15, "Jo?hn?") + cell(25, "12 Main Street") + cell(25, "?[2JHalifax") + cell(4, "NS") +
                     cell(9, "B3H1A1") + kSecondLine + cell(15, "(902)?55-1234") + cell(15, "1980/?1/31") +
                     cell(3, "?") + cell(7, "s") + cell(15, "2020/03/01") + cell(9, "1") + cell(10, "20.50") +
                     cell(12, "1") + cell(13, "2") + cell(7, "5") + cell(7, "2") + kThirdLine + cell(9, "1234.50") +
                     cell(11, "100.25") + cell(12, "50.50") + cell(11, "12.00") + cell(13, "2025/12/31") +
                     cell(30, "2020/09/13 12:26:40") + "\n\n");
}

// The listing with its colour codes taken out.
std::string withoutColours(std::string listing) {
  // The first code is kSecondLine without its line break, so the layout of lines survives the
  // removal. Each erase shortens the text, so the search ends.
  for (const std::string &code : {std::string("\x1b[47m\x1b[30m"), std::string("\x1b[0m")})
    for (size_t at; (at = listing.find(code)) != std::string::npos;) listing.erase(at, code.size());
  return listing;
}

TEST(Crewroll, NoColorSetAndNotEmptyDropsTheColourCodes) {
  const std::string master = packMaster({onFile(200), onFile(100)});
  const ProgramRun coloured = runProgram(crewroll(), withFiles({{"personnelMaster.dat", master}}));
  // Without colour codes in this reference run, the comparisons below would pass even if NO_COLOR
  // had no effect.
  ASSERT_NE(coloured.out.find("\x1b[47m"), std::string::npos);
  const struct {
    const char *value;
    bool coloured;
  } cases[] = {{"1", false}, {"yes please", false}, {"", true}};
  // What counts is whether the value is empty, not what it says: "yes please" turns colours off
  // just as "1" does, and an empty value leaves them on.
  for (const auto &c : cases) {
    RunOptions options = withFiles({{"personnelMaster.dat", master}});
    options.environment.push_back({"NO_COLOR", c.value});
    const ProgramRun run = runProgram(crewroll(), options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.coloured ? coloured.out : withoutColours(coloured.out)) << "NO_COLOR=" << c.value;
  }
}

// Whether /proc/locks shows a lock request on inode that waits.
bool lockRequestWaits(ino_t inode) {
  // A waiting request is marked "->" in this file, and the inode ends the device:inode field. The
  // colon and the blank in the needle keep inode 123 from matching 4123 or 1234. If the file
  // cannot be opened, no line is read and the answer is false.
  std::ifstream locks("/proc/locks");
  const std::string needle = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(needle) != std::string::npos) return true;
  return false;
}

TEST(Crewroll, WaitsForARunThatHoldsTheMasterAndListsWhatItLeft) {
  const std::string dir = makeScratchDir();
  const std::string path = dir + "/personnelMaster.dat";
  writeFile(path, packMaster({onFile(200), onFile(100)}));
  const std::string changed = packMaster({onFile(200, "Jones"), onFile(100)});
  struct stat status;
  // The inode is taken before the fork so that the child can look for it; rewriting in place does
  // not change it.
  ASSERT_EQ(stat(path.c_str(), &status), 0);

  // The holder: an exclusive lock, as a maintenance run takes it; once the
  // listing waits for it, it rewrites a record in place and lets go.
  int ready[2];
  // The holder sends one byte once it has the lock. The listing starts only after that byte, so it
  // cannot get to the file first.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  // The child leaves through _exit, so it neither runs the test program's exit handlers nor
  // flushes its copied output buffers.
  if (holder == 0) {
    const int fd = open(path.c_str(), O_RDWR);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
    if (write(ready[1], "x", 1) != 1) _exit(1);
    // Waits at most 1000 times 10 ms, about ten seconds, so a listing that never asks for the lock
    // cannot hang the test.
    for (int i = 0; i < 1000 && !lockRequestWaits(status.st_ino); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The new contents hold the same number of fixed-size records, so one write covers the old
    // file and no truncation is needed.
    const bool rewritten = pwrite(fd, changed.data(), changed.size(), 0) == static_cast<ssize_t>(changed.size());
    // The request must still be waiting after the rewrite, which shows that the listing had not
    // gone ahead meanwhile. Exiting closes the descriptor and so releases the lock; status 2 means
    // a failed write or no waiter.
    _exit(rewritten && lockRequestWaits(status.st_ino) ? 0 : 2);
  }
  // With the parent's write end closed, a holder that dies early makes the read below return 0
  // instead of blocking for ever.
  close(ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);

  const ProgramRun run = runInDir(dir, crewroll());
  int holderStatus = 0;
  waitpid(holder, &holderStatus, 0);
  EXPECT_TRUE(WIFEXITED(holderStatus) && WEXITSTATUS(holderStatus) == 0) << "the listing never waited";
  EXPECT_EQ(run.status, 0);
  // The notice goes to standard error, so the listing on standard output stays the same as that of
  // a run that did not wait.
  EXPECT_EQ(run.err, "crewroll: waiting for personnelMaster.dat, in use by another run\n");
  EXPECT_EQ(run.out, runOn({onFile(200, "Jones"), onFile(100)}).out);
  removeScratchDir(dir);
}

TEST(Crewroll, MasterTooLargeForTheMemoryAtHandIsListedRecordByRecord) {
  if (kSanitized || programsRunWrapped())
    GTEST_SKIP() << "a sanitizer or memory checker cannot run under a memory limit";
  std::vector<PersonnelMasterRecord> records;
  // Numbers run from 1000 down to 100 and then start again, so each occurs 17 or 18 times. Equal
  // numbers are 901 records apart, an odd distance, so their names alternate between Even and Odd
  // and a wrong order among them shows.
  for (int i = 0; i < 16000; i++) records.push_back(onFile(1000 - i % 901, i % 2 ? "Odd" : "Even"));
  const std::map<std::string, std::string> files = {{"personnelMaster.dat", packMaster(records)}};
  const ProgramRun whole = runProgram(crewroll(), withFiles(files));
  ASSERT_EQ(whole.status, 0);
  // 3 MB of records do not fit in a 2 MB data segment; their keys do.
  const std::string dir = makeScratchDir();
  writeFile(dir + "/personnelMaster.dat", files.at("personnelMaster.dat"));
  const ProgramRun run = runInDir(dir, limitedProgram(dir, crewroll(), "ulimit -d 2048"));
  removeScratchDir(dir);
  EXPECT_EQ(run.status, 0);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two listings of many thousand
  // records.
  EXPECT_TRUE(run.out == whole.out) << "the listings differ";
}

// What a program that ignores the locks does to the master while the
// listing waits for its reader to take its first block.
struct MasterChange {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char *name;
  void (*change)(const std::string &path);
};

// Returns void because the ASSERT macros leave the function with a plain return. The file keeps
// its length and its inode, so only its contents tell that it has changed.
void rewriteInPlace(const std::string &path) {
  std::string other = readFile(path);
  for (size_t at = 5; at < other.size(); at += MASTER_RECORD_SIZE) other[at] = 'X';  // every last name
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, other.data(), other.size(), 0), static_cast<ssize_t>(other.size()));
  close(fd);
}

const MasterChange kMasterChanges[] = {
    {"CutToNothing", [](const std::string &path) { ASSERT_EQ(truncate(path.c_str(), 0), 0); }},
    // inside its last page: the lost bytes read as zeros, without a fault
    {"CutByPartOfARecord",
     [](const std::string &path) { ASSERT_EQ(truncate(path.c_str(), 20000 * MASTER_RECORD_SIZE - 27), 0); }},
    {"RewrittenInPlace", rewriteInPlace},
};

// GoogleTest finds this by argument type, so it has to be in the namespace of MasterChange.
// Without it a parameter is printed as raw bytes, pointers included.
void PrintTo(const MasterChange &c, std::ostream *os) { *os << c.name; }

class MasterChangedUnderTheListing : public testing::TestWithParam<MasterChange> {};

// The blocks written before the change stay whole and are the master's as it
// was; the next block is not written and the run ends with Error 115, not
// with a crash, zeros or bytes of the changed file.
TEST_P(MasterChangedUnderTheListing, EndsWithError115AfterTheWholeBlocks) {
  if (programsRunWrapped()) GTEST_SKIP() << "a memory checker meets the cut mapping itself";
  std::vector<PersonnelMasterRecord> records;
  // The count must match the 20000 in kMasterChanges, or the partial cut would fall elsewhere or
  // lengthen the file. Numbers descend from 20000 to 1, so the listing begins with the file's last
  // record, the very one the partial cut shortens.
  for (int i = 0; i < 20000; i++) records.push_back(onFile(20000 - i));
  const std::string master = packMaster(records);
  const ProgramRun whole = runProgram(crewroll(), withFiles({{"personnelMaster.dat", master}}));
  ASSERT_EQ(whole.status, 0);

  const std::string dir = makeScratchDir();
  writeFile(dir + "/personnelMaster.dat", master);
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const std::string program = crewroll();
  const pid_t run = fork();
  if (run == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    // Statuses 126 and 127 set a failed setup and a failed exec apart from the program's own 115.
    if (chdir(dir.c_str()) != 0 || dup2(output[1], 1) < 0 || dup2(devNull, 2) < 0) _exit(126);
    close(output[0]);
    execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  // While the parent held a write end, the last read loop would never see the end of the output.
  close(output[1]);
  // A pipe normally holds 64 KiB on Linux. Shrunk to one page, it soon blocks the writer, so the
  // listing cannot run far ahead of the change made below.
  fcntl(output[0], F_SETPIPE_SZ, 4096);
  std::string out;
  char buffer[4096];
  // The first record's number is in the first block of the listing: the run
  // is in its write until the rest of that block is read.
  while (out.find("record number 1\n") == std::string::npos) {
    const ssize_t n = read(output[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0) << "the listing ended before its first block";
    out.append(buffer, static_cast<size_t>(n));
  }
  GetParam().change(dir + "/personnelMaster.dat");
  // The output is drained before waitpid; otherwise the program could block on the full pipe while
  // the parent waits for it to end.
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(output[0]);
  int status = 0;
  waitpid(run, &status, 0);
  removeScratchDir(dir);

  // Touching a mapped page beyond the new end of a file raises SIGBUS, so an ordinary exit has to
  // be checked before the status means anything.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 115);
  const std::string error =
      "\nError 115: There were errors encountered when reading file personnelMaster.dat, the process is "
      "terminating abnormally\n";
  // Keeps the unsigned subtraction in the next lines from wrapping when the output is shorter than
  // the message.
  ASSERT_GT(out.size(), error.size());
  ASSERT_EQ(out.substr(out.size() - error.size()), error);
  const std::string listed = out.substr(0, out.size() - error.size());
  // A listing of full length would mean that the change went unnoticed.
  ASSERT_LT(listed.size(), whole.out.size());
  EXPECT_TRUE(whole.out.compare(0, listed.size(), listed) == 0) << "the blocks listed differ from the whole listing";
  // The 14 characters are the length of "record number ". Where the listing broke off, the whole
  // listing must go on with a new record, so the last one written is complete.
  EXPECT_EQ(whole.out.compare(listed.size(), 14, "record number "), 0) << "the listing stops within a block";
}

INSTANTIATE_TEST_SUITE_P(Crewroll, MasterChangedUnderTheListing, testing::ValuesIn(kMasterChanges),
                         [](const testing::TestParamInfo<MasterChange> &info) { return std::string(info.param.name); });

TEST(CrewrollFormat, TelephoneAndDateEndWhereTheTextEnds) {
  struct Case {
    const char *field;
    // The size of the field in bytes, counting the place of a terminator: 11 for ten telephone
    // digits, 9 for an eight-digit date.
    int bytes;
    const char *pattern;
    const char *shown;
  } cases[] = {
      {"1234567890", 11, "(###)###-####", "(123)456-7890"},
      {"", 11, "(###)###-####", "("},
      {"12", 11, "(###)###-####", "(12"},
      {"123", 11, "(###)###-####", "(123)"},
      {"123456", 11, "(###)###-####", "(123)456-"},
      {"12345678901", 11, "(###)###-####", "(123)456-7890"},  // no terminator in the field
      {"19800131", 9, "####/##/##", "1980/01/31"},
      {"", 9, "####/##/##", ""},
      {"1980", 9, "####/##/##", "1980/"},
  };
  for (const Case &c : cases) {
    unsigned char field[11] = {0};
    // The bound lets the 11-character case fill the array completely, leaving no zero byte, while
    // shorter texts keep the zeros behind them.
    memcpy(field, c.field, strnlen(c.field, sizeof field));
    char out[16];
    // The filler makes a missing terminator visible, since the comparison would then run on into
    // the X characters.
    memset(out, 'X', sizeof out);
    funcFormatByPattern(field, c.bytes, c.pattern, out, sizeof out);
    EXPECT_STREQ(out, c.shown) << c.field;
  }
  char small[4];
  funcFormatByPattern(reinterpret_cast<const unsigned char *>("1234567890"), 11, "(###)###-####", small, sizeof small);
  // A buffer of 4 bytes takes three characters and the terminator, so the result is cut, not
  // written past the end.
  EXPECT_STREQ(small, "(12");
}

TEST(CrewrollFormat, TimeIsLocalOrTheInvalidDateWarning) {
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the new zone; without a fixed zone the expected time would depend
  // on the machine.
  tzset();
  char out[30];
  // Zero is an ordinary time, the start of the Unix epoch, and is not treated as a missing value.
  funcFormatLastUpdated(0, out, sizeof out);
  EXPECT_STREQ(out, "1970/01/01 00:00:00");
  // The lower extreme, matching the upper one in the listing test above. The warning has 28
  // characters, so with its terminator it just fits the 30-byte buffer.
  funcFormatLastUpdated(std::numeric_limits<int64_t>::min(), out, sizeof out);
  EXPECT_STREQ(out, "W100: Warning, invalid date.");
}

}  // namespace
