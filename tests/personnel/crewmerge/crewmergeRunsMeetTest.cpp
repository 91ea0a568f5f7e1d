// SPDX-License-Identifier: MIT
// Runs of crewmerge that meet: another run holding one of its files, two
// runs on one master at once, and runs killed at points of a large batch
// and started again. Real processes, real locks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

const char kMaster[] = "personnelMaster.dat";
const char kKeys[] = "transSK.dat";
const char kEdited[] = "editedPersonnelTrans.dat";

std::string crewmerge() { return builtProgram("personnel/crewmerge/crewmerge"); }

std::string waitingLine(const std::string &file) {
  return "crewmerge: waiting for " + file + ", in use by another run\n";
}

struct Batch {
  std::string master, edited, keys;
};

void writeBatch(const std::string &dir, const Batch &batch, bool keysToo = true) {
  writeFile(dir + "/" + kMaster, batch.master);
  writeFile(dir + "/" + kEdited, batch.edited);
  if (keysToo) writeFile(dir + "/" + kKeys, batch.keys);
}

RunOptions frozen() {
  RunOptions options;
  options.frozenClock = kFrozenClock;
  return options;
}

// The run of batch alone, in a directory of its own.
ProgramRun aloneRun(const Batch &batch) {
  return runProgram(crewmerge(), withFiles({{kMaster, batch.master}, {kEdited, batch.edited}, {kKeys, batch.keys}}, {},
                                           kFrozenClock));
}

// Whether a request waits for a lock on the file at path (/proc/locks marks
// a blocked request with "->").
bool lockRequestWaits(const std::string &path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return false;
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
  return false;
}

// Waits (up to a minute) until a run waits for the lock on path.
void awaitBlockedRequest(const std::string &path) {
  for (int i = 0; i < 6000 && !lockRequestWaits(path); i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(lockRequestWaits(path)) << "no run waits for " << path;
}

// A batch that touches every kind of record: employees on file changed and
// deleted, new ones added, changed and deleted in the same run.
Batch largeBatch() {
  std::vector<PersonnelMasterRecord> onFileRecords;
  for (int32_t e = 100; e < 400; e++) onFileRecords.push_back(onFile(e));
  std::vector<ValidatedTransRecord> trans;
  for (int32_t e = 350; e < 700; e++) trans.push_back(addTrans(e, "Added"));
  for (int32_t e = 100; e < 700; e += 2) {
    ValidatedTransRecord change = changeTrans(e);
    setText(change.townName, ("Town" + std::to_string(e)).c_str());
    trans.push_back(change);
  }
  for (int32_t e = 100; e < 700; e += 3) trans.push_back(deleteTrans(e));
  for (int32_t e = 100; e < 700; e += 5) trans.push_back(changeTrans(e));
  return {packMaster(onFileRecords), packEdited(trans), sortedKeysOf(trans)};
}

// --- another run holds a file ------------------------------------------------

struct HeldFile {
  const char *name;
  const char *file;
  int lock;    // LOCK_EX or LOCK_SH
  bool waits;  // whether crewmerge waits for it
};

const HeldFile kHeldFiles[] = {
    {"MasterWrittenByAnotherRun", kMaster, LOCK_EX, true},
    {"MasterReadByAListing", kMaster, LOCK_SH, true},
    {"KeysBeingWritten", kKeys, LOCK_EX, true},
    {"EditedFileBeingWritten", kEdited, LOCK_EX, true},
    {"KeysReadByAnotherRun", kKeys, LOCK_SH, false},
    {"EditedFileReadByAnotherRun", kEdited, LOCK_SH, false},
};

void PrintTo(const HeldFile &c, std::ostream *os) { *os << c.name; }

class HeldFileRun : public testing::TestWithParam<HeldFile> {};

// A run that meets a conflicting lock says so once, waits and then runs as
// it would alone; a reader beside it does not hold it up.
TEST_P(HeldFileRun, WaitsOnlyForAConflictingLockAndThenRunsAsAlone) {
  const HeldFile &c = GetParam();
  const Batch batch = largeBatch();
  const ProgramRun alone = aloneRun(batch);
  const std::string dir = makeScratchDir();
  writeBatch(dir, batch);
  const std::string held = dir + "/" + c.file;
  const int fd = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, c.lock), 0);
  auto run = std::async(std::launch::async, [&] { return runInDir(dir, crewmerge(), frozen()); });
  if (c.waits) {
    awaitBlockedRequest(held);
    EXPECT_EQ(run.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    flock(fd, LOCK_UN);
  }
  const ProgramRun merged = run.get();
  close(fd);
  removeScratchDir(dir);
  EXPECT_EQ(merged.status, 0);
  EXPECT_EQ(merged.err, c.waits ? waitingLine(c.file) : "");
  EXPECT_EQ(merged.out, alone.out);
  EXPECT_EQ(merged.files.at(kMaster), alone.files.at(kMaster));
}

INSTANTIATE_TEST_SUITE_P(Crewmerge, HeldFileRun, testing::ValuesIn(kHeldFiles),
                         [](const testing::TestParamInfo<HeldFile> &info) { return std::string(info.param.name); });

// Opens the FIFO at path for writing once a run reads it (up to a minute);
// -1 when the run has ended first.
int openFifoForWriting(const std::string &path, const std::function<bool()> &runEnded) {
  for (int i = 0; i < 6000; i++) {
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (runEnded()) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

// --- two runs on one master ----------------------------------------------------

// Run A has applied half of its keys (fed through a FIFO) when run B, from
// another folder over the same master, starts: B waits for A's end, then
// applies its batch to A's master. Both reports and the master are those of
// one run after the other.
TEST(CrewmergeRunsMeet, TwoOverlappingRunsApplyOneAfterTheOther) {
  const Batch first = largeBatch();
  std::vector<ValidatedTransRecord> secondTrans = {changeTrans(103), changeTrans(650), deleteTrans(651), addTrans(103),
                                                   addTrans(900)};
  setText(secondTrans[0].lastName, "Later");
  Batch second = {"", packEdited(secondTrans), sortedKeysOf(secondTrans)};

  const ProgramRun firstAlone = aloneRun(first);
  second.master = firstAlone.files.at(kMaster);
  const ProgramRun secondAlone = aloneRun(second);

  const std::string dirA = makeScratchDir(), dirB = makeScratchDir();
  writeBatch(dirA, first, false);
  ASSERT_EQ(mkfifo((dirA + "/" + kKeys).c_str(), 0600), 0);
  writeFile(dirB + "/" + kEdited, second.edited);
  writeFile(dirB + "/" + kKeys, second.keys);
  ASSERT_EQ(symlink((dirA + "/" + kMaster).c_str(), (dirB + "/" + kMaster).c_str()), 0);

  auto runA = std::async(std::launch::async, [&] { return runInDir(dirA, crewmerge(), frozen()); });
  const int keys = openFifoForWriting(dirA + "/" + kKeys, [&] {  // once A holds the master
    return runA.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  ASSERT_GE(keys, 0);
  fcntl(keys, F_SETFL, 0);
  const size_t half = first.keys.size() / TRANS_KEY_RECORD_SIZE / 2 * TRANS_KEY_RECORD_SIZE;
  ASSERT_EQ(write(keys, first.keys.data(), half), static_cast<ssize_t>(half));
  auto runB = std::async(std::launch::async, [&] { return runInDir(dirB, crewmerge(), frozen()); });
  awaitBlockedRequest(dirA + "/" + kMaster);
  const size_t rest = first.keys.size() - half;
  ASSERT_EQ(write(keys, first.keys.data() + half, rest), static_cast<ssize_t>(rest));
  close(keys);
  const ProgramRun a = runA.get(), b = runB.get();
  const std::string master = readFile(dirA + "/" + kMaster);
  removeScratchDir(dirA);
  removeScratchDir(dirB);

  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.out, firstAlone.out);
  EXPECT_EQ(a.err, "");
  EXPECT_EQ(b.status, 0);
  EXPECT_EQ(b.out, secondAlone.out);
  EXPECT_EQ(b.err, waitingLine(kMaster));
  EXPECT_EQ(master, secondAlone.files.at(kMaster));
}

// --- the master replaced while the run waits ------------------------------------

// Starts crewroll in dir listing its master into a pipe of one page that is
// not read: it holds its shared lock on the master until *listing is read.
pid_t startStalledListing(const std::string &dir, int *listing) {
  int output[2];
  if (pipe(output) != 0) return -1;
  fcntl(output[0], F_SETPIPE_SZ, 4096);
  const std::string program = builtProgram("personnel/crewroll/crewroll");
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (chdir(dir.c_str()) != 0 || dup2(output[1], 1) < 0 || dup2(null, 2) < 0) _exit(126);
    close(output[0]);
    execl(program.c_str(), "crewroll", static_cast<char *>(nullptr));
    _exit(127);
  }
  close(output[1]);
  *listing = output[0];
  int pending = 0;  // the listing has begun: the master is locked
  for (int i = 0; i < 6000 && (ioctl(output[0], FIONREAD, &pending) != 0 || pending == 0); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return pid;
}

struct MasterReplacement {
  const char *name;
  bool replaced;  // by another master renamed over it; otherwise moved away
};

const MasterReplacement kMasterReplacements[] = {{"ReplacedByRename", true}, {"MovedAway", false}};

void PrintTo(const MasterReplacement &c, std::ostream *os) { *os << c.name; }

class MasterReplacedWhileWaiting : public testing::TestWithParam<MasterReplacement> {};

// A run waits for a listing of the master; meanwhile the master is replaced
// by rename (a backup restored) or moved away (archived). The run applies
// its batch to the file the name holds once it has the lock, as a run
// started then would (a master moved away is created anew); the file it
// first opened stays as it was.
TEST_P(MasterReplacedWhileWaiting, BatchGoesToTheFileTheNameHolds) {
  const MasterReplacement &c = GetParam();
  std::vector<PersonnelMasterRecord> listed;
  for (int32_t e = 100; e < 1000; e++) listed.push_back(onFile(e, "Listed"));
  std::vector<PersonnelMasterRecord> restoredRecords = {onFile(103, "Restored"), onFile(104, "Restored")};
  const std::vector<ValidatedTransRecord> trans = {addTrans(900), changeTrans(103), deleteTrans(104)};
  const Batch restored = {packMaster(restoredRecords), packEdited(trans), sortedKeysOf(trans)};
  Batch expected = restored;
  if (!c.replaced) expected.master.clear();
  const ProgramRun alone =
      c.replaced
          ? aloneRun(expected)
          : runProgram(crewmerge(), withFiles({{kEdited, expected.edited}, {kKeys, expected.keys}}, {}, kFrozenClock));

  const std::string dir = makeScratchDir();
  writeBatch(dir, {packMaster(listed), restored.edited, restored.keys});
  const std::string master = dir + "/" + kMaster, first = dir + "/first.dat";
  ASSERT_EQ(link(master.c_str(), first.c_str()), 0);  // the file the run opens first, under a name of its own
  int listing = -1;
  const pid_t roll = startStalledListing(dir, &listing);
  ASSERT_GT(roll, 0);
  auto run = std::async(std::launch::async, [&] { return runInDir(dir, crewmerge(), frozen()); });
  awaitBlockedRequest(master);
  if (c.replaced) {
    writeFile(master + ".restore", restored.master);
    ASSERT_EQ(rename((master + ".restore").c_str(), master.c_str()), 0);
  } else {
    ASSERT_EQ(unlink(master.c_str()), 0);  // moved away: first.dat holds it
  }
  char buffer[4096];
  while (read(listing, buffer, sizeof buffer) > 0) {}
  close(listing);
  int rollStatus = 0;
  waitpid(roll, &rollStatus, 0);
  const ProgramRun merged = run.get();
  const std::string firstAfter = readFile(first);
  removeScratchDir(dir);

  EXPECT_TRUE(WIFEXITED(rollStatus) && WEXITSTATUS(rollStatus) == 0);
  EXPECT_EQ(merged.status, 0);
  EXPECT_EQ(merged.err, waitingLine(kMaster));
  EXPECT_EQ(merged.out, alone.out);
  EXPECT_EQ(merged.files.at(kMaster), alone.files.at(kMaster));
  EXPECT_EQ(firstAfter, packMaster(listed));
}

INSTANTIATE_TEST_SUITE_P(Crewmerge, MasterReplacedWhileWaiting, testing::ValuesIn(kMasterReplacements),
                         [](const testing::TestParamInfo<MasterReplacement> &info) {
                           return std::string(info.param.name);
                         });

// --- killed and run again --------------------------------------------------------

// Starts crewmerge in dir, its report going to the descriptor out (-1:
// /dev/null).
pid_t startCrewmerge(const std::string &dir, int out = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(out >= 0 ? out : null, 1);
    dup2(null, 2);
    if (out >= 0) close(out);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(crewmerge().c_str(), "crewmerge", static_cast<char *>(nullptr));
    _exit(127);
  }
  return pid;
}

// The master with every lastUpdated stamp cleared.
std::string withoutStamps(std::string master) {
  const int at = g_masterLayout[MF_LAST_UPDATED].offset;
  for (size_t r = 0; r + MASTER_RECORD_SIZE <= master.size(); r += MASTER_RECORD_SIZE)
    master.replace(r + at, 8, 8, '\0');
  return master;
}

// Waits until the reader has taken every byte written to the FIFO fd and a
// little more, for it to apply what it read.
void awaitDrained(int fd) {
  int pending = 1;
  for (int i = 0; i < 6000 && ioctl(fd, FIONREAD, &pending) == 0 && pending > 0; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class KilledRun : public testing::TestWithParam<int> {};

// Killed after a share of its keys (or, at -1, while it waits for the
// master), the run leaves a master that the same batch run again brings to
// the master of an uninterrupted run, apart from the time stamps.
TEST_P(KilledRun, RerunOfTheBatchGivesTheMasterOfAnUninterruptedRun) {
  const Batch batch = largeBatch();
  const std::string uninterrupted = withoutStamps(aloneRun(batch).files.at(kMaster));
  const size_t keyCount = batch.keys.size() / TRANS_KEY_RECORD_SIZE;
  const std::string dir = makeScratchDir();
  writeBatch(dir, batch, false);
  const std::string fifo = dir + "/" + kKeys;
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  const int holder = GetParam() < 0 ? open((dir + "/" + kMaster).c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (holder >= 0) {
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
  }
  const pid_t pid = startCrewmerge(dir);
  ASSERT_GT(pid, 0);
  int keys = -1;
  if (holder >= 0) {
    awaitBlockedRequest(dir + "/" + kMaster);
  } else {
    keys = openFifoForWriting(fifo, [pid] { return waitpid(pid, nullptr, WNOHANG) != 0; });
    ASSERT_GE(keys, 0);
    fcntl(keys, F_SETFL, 0);
    const size_t fed = keyCount * static_cast<size_t>(GetParam()) / 100 * TRANS_KEY_RECORD_SIZE;
    ASSERT_EQ(write(keys, batch.keys.data(), fed), static_cast<ssize_t>(fed));
    awaitDrained(keys);
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (keys >= 0) close(keys);
  if (holder >= 0) close(holder);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended before it was killed";

  unlink(fifo.c_str());
  writeFile(fifo, batch.keys);
  const ProgramRun rerun = runInDir(dir, crewmerge());
  removeScratchDir(dir);
  EXPECT_EQ(rerun.status, 0) << rerun.out;
  EXPECT_EQ(withoutStamps(rerun.files.at(kMaster)), uninterrupted);
}

// Percent of the keys fed before the kill; -1: killed while waiting.
INSTANTIATE_TEST_SUITE_P(Crewmerge, KilledRun, testing::Values(-1, 0, 1, 30, 50, 75, 100),
                         [](const testing::TestParamInfo<int> &info) {
                           return info.param < 0 ? std::string("WhileWaiting")
                                                 : "After" + std::to_string(info.param) + "PercentOfTheKeys";
                         });

// Employees on file whose records span page boundaries (record 21 spans
// byte 4096, record 42 byte 8192), each changed past the boundary and then
// deleted, and employees added, one of them changed and deleted too.
Batch pageBoundaryBatch() {
  std::vector<PersonnelMasterRecord> onFileRecords;
  std::vector<ValidatedTransRecord> trans;
  for (int32_t e = 100; e < 160; e++) {
    onFileRecords.push_back(onFile(e));
    ValidatedTransRecord change = changeTrans(e);
    setText(change.telephone, "4165550000");
    trans.push_back(change);
    trans.push_back(deleteTrans(e));
  }
  for (int32_t e = 500; e < 503; e++) trans.push_back(addTrans(e, "Added"));
  trans.push_back(addTrans(600, "Added"));
  trans.push_back(changeTrans(600));
  trans.push_back(deleteTrans(600));
  return {packMaster(onFileRecords), packEdited(trans), sortedKeysOf(trans)};
}

// A SIGKILL stops each write of the run in turn at its first page boundary
// (a record there keeps its old bytes past it), as it stops a write between
// the pages the kernel copies; the batch run again gives the master of an
// uninterrupted run, apart from the time stamps.
TEST(CrewmergeRunsMeet, RunKilledWithinAnyWriteAtAPageBoundaryConvergesOnRerun) {
  const Batch batch = pageBoundaryBatch();
  const std::string uninterrupted = withoutStamps(aloneRun(batch).files.at(kMaster));
  int killed = 0;
  for (int write = 1; write < 1000; write++) {
    SCOPED_TRACE("write " + std::to_string(write) + " cut");
    const std::string dir = makeScratchDir();
    writeBatch(dir, batch);
    RunOptions options;
    options.preload = {QUILL_CUT_WRITE_AND_KILL};
    options.environment = {{"QUILL_CUT_PWRITE", std::to_string(write)}};
    const ProgramRun cut = runInDir(dir, crewmerge(), options);
    if (cut.status != 128 + SIGKILL) {
      EXPECT_EQ(cut.status, 0) << cut.out;
      removeScratchDir(dir);
      break;
    }
    killed++;
    const ProgramRun rerun = runInDir(dir, crewmerge());
    removeScratchDir(dir);
    EXPECT_EQ(rerun.status, 0) << rerun.out;
    EXPECT_EQ(withoutStamps(rerun.files.at(kMaster)), uninterrupted);
  }
  EXPECT_GE(killed, 2) << "the run made fewer writes than the test stops";
}

// --- inputs changed under the run ------------------------------------------------

// A batch whose report spans three blocks: adds, changes and deletes of
// employees that are not on file yet.
Batch blocksBatch() {
  std::vector<ValidatedTransRecord> trans;
  for (int32_t e = 2000; e < 27000; e++) trans.push_back(addTrans(e, "Added"));
  for (int32_t e = 2000; e < 27000; e += 2) trans.push_back(changeTrans(e));
  for (int32_t e = 2000; e < 27000; e += 3) trans.push_back(deleteTrans(e));
  for (ValidatedTransRecord &t : trans) setText(t.townName, "Town");
  return {packMaster({onFile(100)}), packEdited(trans), sortedKeysOf(trans)};
}

// Runs crewmerge in dir with its report going to a pipe of one page; once
// it writes its first block (the records that block names are in the master
// then), change runs, and the rest of the report is read.
ProgramRun runChangedAtFirstBlock(const std::string &dir, const std::function<void()> &change) {
  int output[2];
  if (pipe(output) != 0) return {};
  fcntl(output[0], F_SETFD, FD_CLOEXEC);
  const pid_t pid = startCrewmerge(dir, output[1]);
  close(output[1]);
  fcntl(output[0], F_SETPIPE_SZ, 4096);
  ProgramRun run;
  char buffer[4096];
  ssize_t n = read(output[0], buffer, sizeof buffer);
  if (n > 0) run.out.append(buffer, static_cast<size_t>(n));
  change();
  while ((n = read(output[0], buffer, sizeof buffer)) > 0) run.out.append(buffer, static_cast<size_t>(n));
  close(output[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.files[kMaster] = readFile(dir + "/" + kMaster);
  return run;
}

// The edited file with every last name replaced: another batch of the same
// keys.
std::string otherBatch(std::string edited) {
  for (size_t at = 5; at < edited.size(); at += EDITED_TRANS_RECORD_SIZE) edited.replace(at, 5, "Other");
  return edited;
}

void rewriteInPlace(const std::string &path, const std::string &bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

void replaceByRename(const std::string &path, const std::string &bytes) {
  writeFile(path + ".new", bytes);
  ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
}

struct InputChange {
  const char *name;
  void (*change)(const std::string &dir, const Batch &batch);
  int status;  // the file's read error, or 0: the run is that of the batch as it started
};

const InputChange kInputChanges[] = {
    // the lost bytes read as zeros, without a fault
    {"EditedFileCutInsideItsLastPage",
     [](const std::string &dir, const Batch &batch) {
       ASSERT_EQ(truncate((dir + "/" + kEdited).c_str(), static_cast<off_t>(batch.edited.size() - 27)), 0);
     },
     110},
    {"EditedFileCutByARecord",
     [](const std::string &dir, const Batch &batch) {
       ASSERT_EQ(truncate((dir + "/" + kEdited).c_str(), static_cast<off_t>(batch.edited.size() - 158)), 0);
     },
     110},
    {"EditedFileCutToNothing",
     [](const std::string &dir, const Batch &) { ASSERT_EQ(truncate((dir + "/" + kEdited).c_str(), 0), 0); }, 110},
    {"EditedFileOfAnotherBatchCopiedOver",
     [](const std::string &dir, const Batch &batch) { rewriteInPlace(dir + "/" + kEdited, otherBatch(batch.edited)); },
     110},
    // the key file's error first
    {"BothFilesOfAnotherBatchCopiedOver",
     [](const std::string &dir, const Batch &batch) {
       rewriteInPlace(dir + "/" + kEdited, otherBatch(batch.edited));
       rewriteInPlace(dir + "/" + kKeys, batch.keys);
     },
     101},
    {"KeyFileCutInsideItsLastPage",
     [](const std::string &dir, const Batch &batch) {
       ASSERT_EQ(truncate((dir + "/" + kKeys).c_str(), static_cast<off_t>(batch.keys.size() - 27)), 0);
     },
     101},
    // the run goes on with the files it opened
    {"BothFilesReplacedByRename",
     [](const std::string &dir, const Batch &batch) {
       replaceByRename(dir + "/" + kEdited, otherBatch(batch.edited));
       replaceByRename(dir + "/" + kKeys, batch.keys);
     },
     0},
};

void PrintTo(const InputChange &c, std::ostream *os) { *os << c.name; }

class InputChangedUnderTheRun : public testing::TestWithParam<InputChange> {};

// A program that ignores the locks changes an input while the run waits
// for its report's reader. No byte the run did not check reaches the
// master: an input cut or written to ends the run with its read error, the
// report is the uninterrupted one up to the last records written, the
// master holds no record of zeros or of the other batch, and the batch run
// again on its own files gives the master of an uninterrupted run.
TEST_P(InputChangedUnderTheRun, NoByteThatWasNotCheckedIsApplied) {
  const InputChange &c = GetParam();
  const Batch batch = blocksBatch();
  const ProgramRun alone = aloneRun(batch);
  ASSERT_EQ(alone.status, 0);
  const std::string dir = makeScratchDir();
  writeBatch(dir, batch);
  const ProgramRun run = runChangedAtFirstBlock(dir, [&] { c.change(dir, batch); });

  if (c.status != 0) {
    EXPECT_EQ(run.status, c.status);
    const size_t error = run.out.rfind("\nError " + std::to_string(c.status) + ": ");
    ASSERT_NE(error, std::string::npos) << run.out.substr(run.out.size() - std::min<size_t>(run.out.size(), 300));
    EXPECT_EQ(run.out.find('\n', error + 1), run.out.size() - 1) << "the error is not the last line";
    EXPECT_GT(error, 0u);
    EXPECT_LT(error, alone.out.size());
    EXPECT_EQ(alone.out.compare(0, error, run.out, 0, error), 0) << "the report differs from the uninterrupted one";
    for (const PersonnelMasterRecord &r : unpackMaster(run.files.at(kMaster))) {
      EXPECT_NE(r.empNo, 0);
      EXPECT_NE(std::string(r.lastName), "Other");
    }
    writeBatch(dir, batch, true);
    writeFile(dir + "/" + kMaster, run.files.at(kMaster));
    const ProgramRun rerun = runInDir(dir, crewmerge());
    EXPECT_EQ(rerun.status, 0) << rerun.out.substr(0, 300);
    EXPECT_EQ(withoutStamps(rerun.files.at(kMaster)), withoutStamps(alone.files.at(kMaster)));
  } else {
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out == alone.out) << "the report differs from the uninterrupted one";
    EXPECT_EQ(withoutStamps(run.files.at(kMaster)), withoutStamps(alone.files.at(kMaster)));
  }
  removeScratchDir(dir);
}

INSTANTIATE_TEST_SUITE_P(Crewmerge, InputChangedUnderTheRun, testing::ValuesIn(kInputChanges),
                         [](const testing::TestParamInfo<InputChange> &info) { return std::string(info.param.name); });

// The edited file, mapped by the run, is cut to nothing by a program that
// ignores the locks while the run waits for its next key: the run cannot
// tell whether the record it took before was taken before the cut, so it
// writes none and ends with Error 110, not with a crash.
TEST(CrewmergeRunsMeet, EditedFileCutUnderTheRunEndsWithError110) {
  const std::vector<ValidatedTransRecord> trans = {addTrans(100), addTrans(200)};
  const std::string dir = makeScratchDir();
  writeFile(dir + "/" + kEdited, packEdited(trans));
  ASSERT_EQ(mkfifo((dir + "/" + kKeys).c_str(), 0600), 0);
  auto run = std::async(std::launch::async, [&] { return runInDir(dir, crewmerge(), frozen()); });
  const int keys = openFifoForWriting(
      dir + "/" + kKeys, [&] { return run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  ASSERT_GE(keys, 0);
  fcntl(keys, F_SETFL, 0);
  const std::string first = packKey('a', 100, 0), second = packKey('a', 200, 1);
  ASSERT_EQ(write(keys, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  awaitDrained(keys);
  ASSERT_EQ(truncate((dir + "/" + kEdited).c_str(), 0), 0);
  ASSERT_EQ(write(keys, second.data(), second.size()), static_cast<ssize_t>(second.size()));
  close(keys);
  const ProgramRun merged = run.get();
  removeScratchDir(dir);
  EXPECT_EQ(merged.status, 110);
  EXPECT_EQ(merged.out,
            "\nPersonnel Master File Maintenance Report\n\n\nInfo 100: personnel master file was created\n"
            "\nError 110: Invalid transaction or key file, unable to fetch transaction record number "
            "1 for employee 200, process is terminating abnormally . . .\n");
  EXPECT_EQ(merged.files.at(kMaster), "");
}

}  // namespace
