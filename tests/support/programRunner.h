// SPDX-License-Identifier: MIT
// Runs a built program of the suite in a working directory of its own and
// reports what it printed, its exit status and the files it left behind.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quilltest {

enum class StdoutTarget { Capture, DevFull, ClosedPipe };

struct RunOptions {
  std::map<std::string, std::string> inputFiles;  // name -> bytes, written before the run
  std::string frozenClock;                        // "YYYY-MM-DD hh:mm:ss" local time (TZ=UTC); empty: the real clock
  std::string stdinBytes;
  std::vector<std::string> arguments;                            // the program's command-line arguments
  std::vector<std::pair<std::string, std::string>> environment;  // added to TZ=UTC
  StdoutTarget stdoutTarget = StdoutTarget::Capture;
  std::function<void(const std::string &dir)> prepare;  // runs after the input files are written
  // Run as the user nobody when the tests run as root, so that access rights
  // apply; the working directory and the input files are then open to it.
  bool asNobody = false;
  long fileSizeLimit = -1;           // bytes (RLIMIT_FSIZE); writes beyond it fail with EFBIG
  std::vector<std::string> preload;  // libraries preloaded into the program, after the frozen clock's
  // Standard input and output on one raw pseudo-terminal of 80 x 30 (a
  // screen form): stdinBytes are typed on it, what the program writes there
  // is out, byte for byte. A stdoutTarget other than Capture still applies.
  bool onTerminal = false;
};

struct ProgramRun {
  std::string out;                           // standard output, byte for byte
  std::string err;                           // standard error
  int status = -1;                           // exit status, or 128 + signal number
  std::map<std::string, std::string> files;  // regular files in the working directory afterwards
};

// Absolute path of a built program, from its path below the build tree
// ("personnel/crewedit/crewedit").
std::string builtProgram(const std::string &relativePath);

// The library a frozen clock preloads (libfaketime, for FAKETIME).
const char *frozenClockPreload();

std::string makeScratchDir();
void removeScratchDir(const std::string &dir);
void writeFile(const std::string &path, const std::string &bytes);
std::string readFile(const std::string &path);

// Whether QUILL_PROGRAM_WRAPPER puts a checker before every program.
bool programsRunWrapped();

// Runs program in dir (input files and prepare applied first). The words of
// the environment variable QUILL_PROGRAM_WRAPPER, when set, go before the
// program (a memory checker, say).
ProgramRun runInDir(const std::string &dir, const std::string &program, const RunOptions &options = {});

// Runs program in a fresh scratch directory that is removed afterwards.
ProgramRun runProgram(const std::string &program, const RunOptions &options = {});

// How a run whose report could not be written to target ends: a full disk
// fails it with status 1 and the one line of program on standard error; a
// pipe whose reader has gone ends it by SIGPIPE, saying nothing.
void expectReportLost(const ProgramRun &run, StdoutTarget target, const std::string &program);

}  // namespace quilltest
