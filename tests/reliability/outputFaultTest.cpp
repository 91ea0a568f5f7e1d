// SPDX-License-Identifier: MIT
// Faults at the edges of an output that a run replaces, injected with
// libfiu's POSIX preload (what `fiu-run -x -c COMMAND` sets up, here beside
// the frozen clock): a failing flush, sync or last close, on a file system
// with unnamed files and on one without (a preloaded shim refuses O_TMPFILE).
// A run either ends with status 0 and its whole output, or with another
// status and no output, no earlier output and no file beside it. Then the
// batch under a seeded random campaign of such faults, and the runs that
// cannot produce their output at all.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "faultSubjects.h"
#include "frozenClock.h"
#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using quilltest::ProgramRun;
using quilltest::RunOptions;
using quilltest::reliability::FaultSubject;
using quilltest::reliability::funcSubject;
using quilltest::reliability::funcSubjectRunOptions;

const char kFiuRun[] = "/usr/lib/fiu/fiu_run_preload.so";
const char kFiuPosix[] = "/usr/lib/fiu/fiu_posix_preload.so";

// An earlier run's output, present before the run so that its fate shows.
const char kEarlierOutput[] = "records of an earlier run";

// Faults enabled by the libfiu commands (one a line), without unnamed files
// when unnamed is false.
// A checker before the program (QUILL_PROGRAM_WRAPPER) would meet the faults
// itself, and libfiu's preload crashes a program built with the address
// sanitizer before main, with no fault enabled.
bool funcFaultsReachTheProgram() { return !quilltest::programsRunWrapped() && !quilltest::kSanitized; }

void funcInjectFaults(RunOptions *options, const std::string &commands, bool unnamed) {
  options->preload = {kFiuRun, kFiuPosix};
  if (!unnamed) options->preload.push_back(QUILL_NO_UNNAMED_FILES);
  options->environment.push_back({"FIU_ENABLE", commands});
  options->environment.push_back({"FIU_CTRL_FIFO", ""});
}

ProgramRun funcRun(const FaultSubject &subject, const RunOptions &options) {
  return quilltest::runProgram(quilltest::builtProgram(subject.program), options);
}

bool funcEndsWith(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// --- one fault at the end of writing --------------------------------------

struct EndFault {
  const char *name;
  const char *subject;
  const char *output;
  const char *point;  // the libfiu failure point, enabled for the whole run
  const char *tail;   // the end of the report
  int status;
};

const char kCreweditLost[] = "\n*****error writing record (3) to file, abnormally terminating process.*****\n";
const char kHourscheckLost[] = "\n*****error writing record (3) to file, abnormally terminating process.*****\n";
const char kCrewkeysLost[] = "\nError 104: Unable to write record 0 to file , abnormally terminating process  . . . \n";

const EndFault kEndFaults[] = {
    // The flush of the last close; the sync before the name; a close after
    // the name is given (the folder's or the file's), which takes it back.
    {"CreweditLastClose", "crewedit", "editedPersonnelTrans.dat", "posix/stdio/oc/fclose", kCreweditLost, 1},
    {"CreweditSync", "crewedit", "editedPersonnelTrans.dat", "posix/io/sync/fsync", kCreweditLost, 1},
    {"CreweditCloseAfterNaming", "crewedit", "editedPersonnelTrans.dat", "posix/io/oc/close", kCreweditLost, 1},
    {"HourscheckLastClose", "hourscheck", "validTimeSheets.dat", "posix/stdio/oc/fclose", kHourscheckLost, 1},
    {"HourscheckSync", "hourscheck", "validTimeSheets.dat", "posix/io/sync/fsync", kHourscheckLost, 1},
    {"HourscheckCloseAfterNaming", "hourscheck", "validTimeSheets.dat", "posix/io/oc/close", kHourscheckLost, 1},
    {"CrewkeysLastClose", "crewkeys", "transSK.dat", "posix/stdio/oc/fclose", kCrewkeysLost, 104},
    {"CrewkeysSync", "crewkeys", "transSK.dat", "posix/io/sync/fsync", kCrewkeysLost, 104},
    {"CrewkeysCloseAfterNaming", "crewkeys", "transSK.dat", "posix/io/oc/close", kCrewkeysLost, 104},
};

struct EndFaultCase {
  EndFault fault;
  bool unnamed;  // the file system has unnamed files
};

void PrintTo(const EndFaultCase &c, std::ostream *os) { *os << c.fault.name << (c.unnamed ? "" : " without"); }

class EndFaultRun : public testing::TestWithParam<EndFaultCase> {};

TEST_P(EndFaultRun, EndsWithTheWriteErrorAndLeavesNoOutputAndNoFileBesideIt) {
  if (!funcFaultsReachTheProgram()) GTEST_SKIP() << "libfiu cannot run beside the checker or the sanitizer";
  const EndFault &c = GetParam().fault;
  const FaultSubject &subject = funcSubject(c.subject);
  RunOptions options = funcSubjectRunOptions(subject);
  options.inputFiles[c.output] = kEarlierOutput;
  funcInjectFaults(&options, std::string("enable name=") + c.point, GetParam().unnamed);
  const ProgramRun run = funcRun(subject, options);
  EXPECT_TRUE(funcEndsWith(run.out, c.tail)) << run.out;
  EXPECT_EQ(run.status, c.status);
  // The inputs as they were, and nothing else: no output, old or new, no
  // hidden file, no lock file.
  EXPECT_EQ(run.files, subject.inputs);
}

std::vector<EndFaultCase> funcEndFaultCases() {
  std::vector<EndFaultCase> cases;
  for (const EndFault &fault : kEndFaults)
    for (bool unnamed : {true, false}) cases.push_back({fault, unnamed});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, EndFaultRun, testing::ValuesIn(funcEndFaultCases()),
                         [](const testing::TestParamInfo<EndFaultCase> &info) {
                           return std::string(info.param.fault.name) +
                                  (info.param.unnamed ? "" : "WithoutUnnamedFiles");
                         });

// --- a run that cannot produce its output ---------------------------------

struct MissingInput {
  const char *subject;
  const char *input;  // taken away
  const char *output;
  const char *tail;
  int status;
};

const MissingInput kMissingInputs[] = {
    {"crewedit", "personnelTransactions.txt", "editedPersonnelTrans.dat", "file personnelTransactions.txt is unknown",
     1},
    {"hourscheck", "timeSheets.txt", "validTimeSheets.dat", "\nfile timeSheets.txt is unknown\n", 1},
    {"crewkeys", "editedPersonnelTrans.dat", "transSK.dat", "file editedPersonnelTrans.dat is unknown", 1},
};

void PrintTo(const MissingInput &c, std::ostream *os) { *os << c.subject; }

class MissingInputRun : public testing::TestWithParam<MissingInput> {};

// So the next program of the batch finds no file instead of an earlier batch.
TEST_P(MissingInputRun, RemovesThePreviousOutput) {
  const MissingInput &c = GetParam();
  const FaultSubject &subject = funcSubject(c.subject);
  RunOptions options = funcSubjectRunOptions(subject);
  options.inputFiles.erase(c.input);
  options.inputFiles[c.output] = kEarlierOutput;
  const ProgramRun run = funcRun(subject, options);
  EXPECT_TRUE(funcEndsWith(run.out, c.tail)) << run.out;
  EXPECT_EQ(run.status, c.status);
  std::map<std::string, std::string> expected = subject.inputs;
  expected.erase(c.input);
  EXPECT_EQ(run.files, expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, MissingInputRun, testing::ValuesIn(kMissingInputs),
                         [](const testing::TestParamInfo<MissingInput> &info) {
                           return std::string(info.param.subject);
                         });

// --- the batch under random faults ----------------------------------------

const char *const kBatch[] = {"personnel/crewedit/crewedit", "personnel/crewkeys/crewkeys",
                              "personnel/crewmerge/crewmerge"};

// The failure points of the campaign: the calls by which the batch reads,
// writes, syncs, opens, closes and allocates.
const char *const kRandomPoints[] = {"posix/io/rw/read",     "posix/io/rw/write",     "posix/io/rw/pread",
                                     "posix/io/rw/pwrite",   "posix/io/sync/fsync",   "posix/io/oc/open",
                                     "posix/io/oc/close",    "posix/stdio/oc/fopen",  "posix/stdio/oc/fclose",
                                     "posix/stdio/rw/fread", "posix/stdio/rw/fwrite", "posix/stdio/fflush",
                                     "libc/mm/malloc",       "posix/stdio/setvbuf",   "posix/io/dir/unlink"};

const char kBatchTransactions[] =
    "a,101,Smith,J,John,12 Main Street,Toronto,ON,m5v2t6,4165550101,19800412,M,m,20100301,1,22.50,1,2\n"
    "c,100,,,,,,,,9025559999,,,,,,,,\n"
    "d,200\n"
    "a,102,Jones,K,Kate,1 Elm Street,Halifax,NS,b3h1a1,9025550102,19750101,f,s,20150601,2,4000.00,2,3\n";

// What each program of the batch writes anew.
const char *const kBatchOutputs[] = {"editedPersonnelTrans.dat", "transSK.dat", "personnelMaster.dat"};

// The files of a batch in a fresh folder: the transactions and the master.
std::map<std::string, std::string> funcStartFiles() {
  return {{"personnelTransactions.txt", kBatchTransactions},
          {"personnelMaster.dat", quilltest::packMaster({quilltest::onFile(100), quilltest::onFile(200, "Brown")})}};
}

std::map<std::string, std::string> funcFilesIn(const std::string &dir) {
  return quilltest::runInDir(dir, "/bin/true").files;
}

struct FaultedBatch {
  std::map<std::string, std::string> before;  // the files before the faulted program
  ProgramRun faultedRun;
  bool allPassed = true;
  std::map<std::string, std::string> files;  // after the whole batch
};

// Runs the whole batch in dir, the program at faulted under the faults.
FaultedBatch funcRunBatch(const std::string &dir, int faulted, const std::string &commands, bool unnamed) {
  FaultedBatch batch;
  for (int step = 0; step < 3; step++) {
    RunOptions options;
    options.frozenClock = quilltest::kFrozenClock;
    if (step == faulted) {
      funcInjectFaults(&options, commands, unnamed);
      batch.before = funcFilesIn(dir);
    }
    const ProgramRun run = quilltest::runInDir(dir, quilltest::builtProgram(kBatch[step]), options);
    if (step == faulted) batch.faultedRun = run;
    if (run.status != 0) batch.allPassed = false;
  }
  batch.files = funcFilesIn(dir);
  return batch;
}

std::map<std::string, std::string> funcCleanBatchFiles() {
  const std::string dir = quilltest::makeScratchDir();
  for (const auto &[name, bytes] : funcStartFiles()) quilltest::writeFile(dir + "/" + name, bytes);
  const FaultedBatch clean = funcRunBatch(dir, -1, "", true);
  quilltest::removeScratchDir(dir);
  EXPECT_TRUE(clean.allPassed);
  return clean.files;
}

bool funcIsLockFileName(const std::string &name) {
  const std::string suffix = ".lock";
  return name.size() > suffix.size() + 1 && name[0] == '.' &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A few hundred runs: a seeded choice of program, failure points and
// probabilities. A batch that passed leaves the files of a clean one. A
// faulted program that failed leaves no new output (unless only its report
// was lost, which leaves the whole output); after it, no file is there that
// a clean batch does not leave (no hidden file, no lock file), every new
// one is whole (an empty lock file whose removal failed aside), and the
// batch run again cleanly gives the clean files.
TEST(FaultCampaign, EveryRunEndsWithTheCleanFilesOrNoNewOutputAndARerunRepairsIt) {
  if (!funcFaultsReachTheProgram()) GTEST_SKIP() << "libfiu cannot run beside the checker or the sanitizer";
  const std::map<std::string, std::string> clean = funcCleanBatchFiles();
  ASSERT_EQ(clean.size(), 4u);

  const unsigned seed = 2212;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const int runs = 300;
  int failed = 0;
  for (int round = 0; round < runs; round++) {
    const int faulted = static_cast<int>(random() % 3);
    const bool unnamed = random() % 4 != 0;
    std::string commands;
    for (int k = 1 + static_cast<int>(random() % 2); k > 0; k--) {
      const char *point = kRandomPoints[random() % (sizeof kRandomPoints / sizeof kRandomPoints[0])];
      const double probability = 0.02 + 0.3 * static_cast<double>(random() % 100) / 100.0;
      commands += std::string("enable_random name=") + point + ",probability=" + std::to_string(probability) + "\n";
    }
    SCOPED_TRACE("round " + std::to_string(round) + ": " + kBatch[faulted] + (unnamed ? "\n" : " (no O_TMPFILE)\n") +
                 commands);
    const std::string dir = quilltest::makeScratchDir();
    for (const auto &[name, bytes] : funcStartFiles()) quilltest::writeFile(dir + "/" + name, bytes);
    const FaultedBatch batch = funcRunBatch(dir, faulted, commands, unnamed);
    const ProgramRun &run = batch.faultedRun;
    if (batch.allPassed) {
      EXPECT_EQ(batch.files, clean);
    } else {
      failed++;
      EXPECT_LT(run.status, 128) << "ended by a signal";
      const bool onlyReportLost = run.err.find("could not be written to standard output") != std::string::npos;
      const std::string output = kBatchOutputs[faulted];
      if (run.status != 0 && !onlyReportLost && faulted < 2) {
        EXPECT_EQ(run.files.count(output), 0u) << run.out << run.err;
      }
      for (const auto &[name, bytes] : batch.files) {
        // A writer's lock file whose removal failed is empty: the next run takes it over.
        if (!clean.count(name) && funcIsLockFileName(name) && bytes.empty()) continue;
        ASSERT_TRUE(clean.count(name)) << name << " left behind";
        if (!batch.before.count(name)) {
          EXPECT_EQ(bytes, clean.at(name)) << name << " in part";
        }
      }
      const FaultedBatch rerun = funcRunBatch(dir, -1, "", true);
      EXPECT_TRUE(rerun.allPassed);
      EXPECT_EQ(rerun.files, clean);
    }
    quilltest::removeScratchDir(dir);
  }
  EXPECT_GT(failed, runs / 10) << "the faults came too seldom to test anything";
}

}  // namespace
