// SPDX-License-Identifier: MIT
// Set-ups that differ from a plain local disk, met by whole runs: no /proc,
// a file system without flock, a lock file that is no regular file. Each
// run leaves the files and the report of a clean run, or refuses at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <string>

#include "faultSubjects.h"
#include "programRunner.h"

namespace quilltest::reliability {
namespace {

// The files of a run without those of the set-up: a lock file a run left
// is a file a clean run does not leave.
ProgramRun funcRunSubject(const FaultSubject &subject, const std::vector<std::string> &preload) {
  RunOptions options = funcSubjectRunOptions(subject);
  options.preload = preload;
  return runProgram(builtProgram(subject.program), options);
}

struct Setup {
  const char *name;
  const char *library;
};

const Setup kSetups[] = {{"NoProc", QUILL_NO_PROC_FILES}, {"NoFlock", QUILL_NO_FILE_LOCKS}};

struct SetupCase {
  const char *subject;
  Setup setup;
};

void PrintTo(const SetupCase &c, std::ostream *os) { *os << c.subject << " " << c.setup.name; }

class UnusualSetup : public testing::TestWithParam<SetupCase> {};

// Without /proc the new file is made hidden and renamed; without flock the
// runs go on unlocked, as the readers always did, and leave no lock file.
TEST_P(UnusualSetup, RunLeavesTheFilesAndReportOfACleanRun) {
  const FaultSubject &subject = funcSubject(GetParam().subject);
  const ProgramRun clean = funcRunSubject(subject, {});
  ASSERT_EQ(clean.status, 0);
  const ProgramRun run = funcRunSubject(subject, {GetParam().setup.library});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, clean.out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.files, clean.files);
}

std::vector<SetupCase> funcSetupCases() {
  std::vector<SetupCase> cases;
  for (const char *subject : {"crewedit", "crewkeys", "hourscheck"}) cases.push_back({subject, kSetups[0]});
  for (const char *subject : {"crewedit", "crewkeys", "crewmerge", "crewroll", "hourscheck"})
    cases.push_back({subject, kSetups[1]});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, UnusualSetup, testing::ValuesIn(funcSetupCases()),
                         [](const testing::TestParamInfo<SetupCase> &info) {
                           return std::string(info.param.subject) + info.param.setup.name;
                         });

// A FIFO where a lock file belongs: a reader takes it for no writer and
// reads, a writer refuses the output it cannot lock; neither waits for a
// writer that never comes.
struct FifoLock {
  const char *subject;
  const char *lockFile;
  bool refused;
};

void PrintTo(const FifoLock &c, std::ostream *os) { *os << c.subject << " " << c.lockFile; }

class FifoLockFile : public testing::TestWithParam<FifoLock> {};

TEST_P(FifoLockFile, NeitherReaderNorWriterHangs) {
  const FaultSubject &subject = funcSubject(GetParam().subject);
  const ProgramRun clean = funcRunSubject(subject, {});
  RunOptions options = funcSubjectRunOptions(subject);
  const std::string lockFile = GetParam().lockFile;
  options.prepare = [lockFile](const std::string &dir) { mkfifo((dir + "/" + lockFile).c_str(), 0600); };
  auto run = std::async(std::launch::async, [&] { return runProgram(builtProgram(subject.program), options); });
  ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the run hangs";
  const ProgramRun result = run.get();
  if (GetParam().refused) {
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("is unknown"), std::string::npos) << result.out;
    return;
  }
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(result.out, clean.out);
}

const FifoLock kFifoLocks[] = {
    {"crewmerge", ".transSK.dat.lock", false},
    {"crewmerge", ".editedPersonnelTrans.dat.lock", false},
    {"crewkeys", ".editedPersonnelTrans.dat.lock", false},
    {"crewedit", ".editedPersonnelTrans.dat.lock", true},
    {"crewkeys", ".transSK.dat.lock", true},
};

INSTANTIATE_TEST_SUITE_P(Programs, FifoLockFile, testing::ValuesIn(kFifoLocks),
                         [](const testing::TestParamInfo<FifoLock> &info) {
                           std::string name = std::string(info.param.subject) + "_" + info.param.lockFile;
                           for (char &c : name)
                             if (!isalnum((unsigned char)c)) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace quilltest::reliability
