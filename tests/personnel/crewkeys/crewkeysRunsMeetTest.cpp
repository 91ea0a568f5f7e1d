// SPDX-License-Identifier: MIT
// crewkeys beside other runs: a writer of the edited file that holds it, and
// a run killed at any point.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <spawn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "personnelFixtures.h"
#include "programRunner.h"

namespace {

using namespace quilltest;

std::string crewkeys() { return builtProgram("personnel/crewkeys/crewkeys"); }

// Whether /proc/locks shows a run waiting for a lock on the file of inode.
bool funcSomeoneWaitsFor(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string tag = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("->") != std::string::npos && line.find(tag) != std::string::npos) return true;
  return false;
}

TEST(CrewkeysRunsMeet, WaitsForTheWriterOfTheEditedFileAndSaysSoOnce) {
  const std::vector<ValidatedTransRecord> records = {addTrans(300), deleteTrans(100), addTrans(200)};
  const std::string dir = makeScratchDir();
  const std::string edited = dir + "/editedPersonnelTrans.dat";
  writeFile(edited, packEdited(records));
  const int writer = open(edited.c_str(), O_RDWR | O_CLOEXEC);  // not held by the run
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);

  ProgramRun run;
  std::thread reader([&] { run = runInDir(dir, crewkeys()); });
  struct stat st;
  ASSERT_EQ(fstat(writer, &st), 0);
  bool waited = false;
  for (int i = 0; i < 3000 && !(waited = funcSomeoneWaitsFor(st.st_ino)); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(waited) << "crewkeys never waited for the lock";
  close(writer);  // the writer is done
  reader.join();
  removeScratchDir(dir);

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "crewkeys: waiting for editedPersonnelTrans.dat, in use by another run\n");
  EXPECT_EQ(run.files["transSK.dat"], sortedKeysOf(records));
  EXPECT_EQ(run.out, runProgram(crewkeys(), withFiles({{"editedPersonnelTrans.dat", packEdited(records)}})).out);
}

// Starts crewkeys in dir with its report to /dev/null. Spawned, not forked:
// a copy of this process (large under a sanitizer) costs more than the run.
pid_t funcStartCrewkeys(const std::string &dir) {
  const std::string program = crewkeys();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char *const argv[] = {const_cast<char *>(program.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The regular files in dir, hidden ones included.
std::map<std::string, std::string> funcFilesIn(const std::string &dir) {
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename()] = readFile(entry.path());
  return files;
}

// Killed at any point, a run leaves the old key file (killed before it
// opened the new one), no key file, or the whole new one: never a part, and
// no hidden file beside it.
TEST(CrewkeysRunsMeet, KilledAtAnyPointLeavesNoPartOfAKeyFile) {
  std::vector<ValidatedTransRecord> records;
  // The growth of the key arrays by 3 costs a copy a step under a sanitizer.
  const int count = kSanitized ? 5000 : 200000;
  for (int i = 0; i < count; i++)
    records.push_back(i % 3 == 0   ? addTrans(100 + i % 901)
                      : i % 3 == 1 ? changeTrans(1000 - i % 901)
                                   : deleteTrans(100 + i % 7));
  const std::string edited = packEdited(records);
  const std::string keys = sortedKeysOf(records);
  const std::string old = "keys of an earlier run";
  const std::string dir = makeScratchDir();
  writeFile(dir + "/editedPersonnelTrans.dat", edited);

  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  const pid_t clean = funcStartCrewkeys(dir);
  ASSERT_GT(clean, 0);
  waitpid(clean, &status, 0);
  const auto runTime = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::mt19937 random(13);
  std::uniform_real_distribution<double> point(0.0, 1.0);
  int killedInside = 0;
  for (int round = 0; round < 12; round++) {
    writeFile(dir + "/transSK.dat", old);
    const pid_t pid = funcStartCrewkeys(dir);
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(runTime * point(random)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::map<std::string, std::string> left = funcFilesIn(dir);
    SCOPED_TRACE("round " + std::to_string(round));
    // The writer's lock file of a killed run stays, empty, for the next one to take over.
    if (left.count(".transSK.dat.lock")) {
      EXPECT_EQ(left[".transSK.dat.lock"], "");
      left.erase(".transSK.dat.lock");
    }
    EXPECT_EQ(left["editedPersonnelTrans.dat"], edited);
    if (!left.count("transSK.dat")) {
      killedInside++;
      EXPECT_EQ(left.size(), 1u);
    } else {
      EXPECT_EQ(left.size(), 2u);
      const std::string &after = left["transSK.dat"];
      EXPECT_TRUE(after == old || after == keys) << after.size() << " bytes of " << keys.size();
    }
  }
  removeScratchDir(dir);
  EXPECT_GT(killedInside, 0) << "no kill fell inside a run";
}

}  // namespace
