// SPDX-License-Identifier: MIT
#include "programRunner.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quilltest {

// libfaketime as Debian installs it, for the architecture the programs are
// built for; a build with 64-bit time on a 32-bit C library has its own.
const char *frozenClockPreload() {
#ifdef QUILL_FROZEN_CLOCK64
  return QUILL_FROZEN_CLOCK64;
#endif
  static const char *const kPlaces[] = {"/usr/lib/" QUILL_LIBRARY_ARCHITECTURE "/faketime/libfaketime.so.1",
                                        "/usr/lib/faketime/libfaketime.so.1"};
  for (const char *place : kPlaces)
    if (access(place, R_OK) == 0) return place;
  return kPlaces[0];
}

// Only joins strings and does not check that the program exists; a missing one shows up later as
// exit status 127 from runInDir. The path has to be absolute because the child changes directory
// before exec.
std::string builtProgram(const std::string &relativePath) { return std::string(QUILL_BUILD_DIR) + "/" + relativePath; }

std::string makeScratchDir() {
  const char *base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quill-test-XXXXXX";
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer with its own
  // terminating NUL.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return buffer.data();
}

// Empties the directory depth first, since rmdir only removes empty ones. Errors are ignored, so a
// directory that is already gone does no harm.
void removeScratchDir(const std::string &dir) {
  DIR *d = opendir(dir.c_str());
  if (d != nullptr) {
    while (dirent *entry = readdir(d)) {
      std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      std::string path = dir + "/" + name;
      struct stat st;
      // lstat does not follow links, so a symbolic link to a directory is unlinked and the
      // directory it points to keeps its contents.
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        // A run may leave a directory without access rights; its owner must restore them before it
        // can be listed and emptied.
        chmod(path.c_str(), 0700);
        removeScratchDir(path);
      } else {
        unlink(path.c_str());
      }
    }
    closedir(d);
  }
  rmdir(dir.c_str());
}

void writeFile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Returns an empty string for a file that cannot be opened, so a caller cannot tell a missing file
// from an empty one.
std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

namespace {

const uid_t kNobodyId = 65534;  // nobody and nogroup

// Maps bare names to contents for the top level only; subdirectories and symbolic links are left
// out. Input files still present after the run are included.
std::map<std::string, std::string> regularFiles(const std::string &dir) {
  std::map<std::string, std::string> files;
  DIR *d = opendir(dir.c_str());
  if (d == nullptr) return files;
  while (dirent *entry = readdir(d)) {
    std::string path = dir + "/" + entry->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) files[entry->d_name] = readFile(path);
  }
  closedir(d);
  return files;
}

// Reads both pipes to their end while feeding stdin.
void pump(int outFd, int errFd, int inFd, const std::string &input, ProgramRun &run) {
  // Counts the stdin bytes already accepted. Of 100000 bytes the pipe might take 65536 at first;
  // the next write then starts at that offset with 34464 left.
  size_t written = 0;
  // With nothing to send, stdin is closed at once so that the program reads end of file instead of
  // waiting.
  if (inFd >= 0 && input.empty()) {
    close(inFd);
    inFd = -1;
  }
  char buffer[65536];
  // A descriptor set to -1 is finished. The loop ends when stdin is closed and both output pipes
  // have reached end of file, which needs every process holding their write ends to close them.
  while (outFd >= 0 || errFd >= 0 || inFd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
    if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; i++) {
      // Any event counts, not just POLLIN or POLLOUT: a hang-up must also reach the read or write
      // below, which then closes the descriptor.
      if (fds[i].revents == 0) continue;
      int fd = fds[i].fd;
      if (fd == inFd) {
        ssize_t k = write(fd, input.data() + written, input.size() - written);
        if (k < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (k > 0) written += static_cast<size_t>(k);
        // Closing after the last byte gives the program its end of file. A program that stops
        // reading early causes EPIPE here, which just ends the feeding.
        if (k <= 0 || written == input.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      ssize_t k = read(fd, buffer, sizeof buffer);
      if (k > 0) {
        (fd == outFd ? run.out : run.err).append(buffer, static_cast<size_t>(k));
      } else {
        close(fd);
        (fd == outFd ? outFd : errFd) = -1;
      }
    }
  }
}

// A pseudo-terminal, raw (no echo, no line editing, bytes out as written)
// before anything is typed on it, 80 x 30.
struct PseudoTerminal {
  int master = -1;
  int slave = -1;
};

PseudoTerminal openRawTerminal() {
  PseudoTerminal terminal;
  terminal.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.master < 0 || grantpt(terminal.master) != 0 || unlockpt(terminal.master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  terminal.slave = open(ptsname(terminal.master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios modes;
  if (terminal.slave < 0 || tcgetattr(terminal.slave, &modes) != 0) throw std::runtime_error("no pseudo-terminal");
  cfmakeraw(&modes);
  const winsize size = {30, 80, 0, 0};
  if (tcsetattr(terminal.slave, TCSANOW, &modes) != 0 || ioctl(terminal.slave, TIOCSWINSZ, &size) != 0)
    throw std::runtime_error("cannot set up the pseudo-terminal");
  return terminal;
}

}  // namespace

bool programsRunWrapped() { return getenv("QUILL_PROGRAM_WRAPPER") != nullptr; }

ProgramRun runInDir(const std::string &dir, const std::string &program, const RunOptions &options) {
  for (const auto &[name, bytes] : options.inputFiles) writeFile(dir + "/" + name, bytes);
  const bool dropRoot = options.asNobody && geteuid() == 0;
  if (dropRoot) {
    chmod(dir.c_str(), 0777);
    for (const auto &entry : options.inputFiles) chmod((dir + "/" + entry.first).c_str(), 0666);
  }
  if (options.prepare) options.prepare(dir);

  int outPipe[2], errPipe[2], inPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0 || pipe(inPipe) != 0) throw std::runtime_error("pipe failed");
  const PseudoTerminal terminal = options.onTerminal ? openRawTerminal() : PseudoTerminal{};
  signal(SIGPIPE, SIG_IGN);

  std::vector<std::string> argv;
  // QUILL_PROGRAM_WRAPPER (for example "valgrind --error-exitcode=99 -q")
  // runs every program under a checker.
  if (const char *wrapper = getenv("QUILL_PROGRAM_WRAPPER")) {
    std::istringstream words(wrapper);
    for (std::string word; words >> word;) argv.push_back(word);
  }
  argv.push_back(program);
  argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(options.onTerminal ? terminal.slave : inPipe[0], 0);
    if (options.stdoutTarget == StdoutTarget::DevFull) {
      int full = open("/dev/full", O_WRONLY);
      dup2(full, 1);
    } else if (options.stdoutTarget == StdoutTarget::ClosedPipe) {
      int closedPipe[2];
      if (pipe(closedPipe) == 0) {
        close(closedPipe[0]);
        dup2(closedPipe[1], 1);
      }
    } else {
      dup2(options.onTerminal ? terminal.slave : outPipe[1], 1);
    }
    dup2(errPipe[1], 2);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1], inPipe[0], inPipe[1]}) close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0)) _exit(126);
    if (options.fileSizeLimit >= 0) {
      rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      signal(SIGXFSZ, SIG_IGN);  // kept across exec: the write fails instead
    }
    signal(SIGPIPE, SIG_DFL);
    setenv("TZ", "UTC", 1);
    unsetenv("NO_COLOR");  // the caller's choice of colours is not the run's
    std::string preload;
    if (!options.frozenClock.empty()) {
      // libfaketime is preloaded by hand: the faketime command keeps a shared
      // memory segment named by its process id, which a run killed by a test
      // leaves behind, and a later faketime that gets the same id then fails.
      preload = frozenClockPreload();
      setenv("FAKETIME", options.frozenClock.c_str(), 1);
    }
    for (const std::string &library : options.preload) preload += (preload.empty() ? "" : " ") + library;
    if (!preload.empty()) {
      setenv("LD_PRELOAD", preload.c_str(), 1);
      // The sanitizer runtime would refuse a preloaded library otherwise.
      const char *asan = getenv("ASAN_OPTIONS");
      std::string value = std::string(asan && *asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0";
      setenv("ASAN_OPTIONS", value.c_str(), 1);
    }
    for (const auto &[name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char *> args;
    for (auto &a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  close(inPipe[0]);
  int outFd = outPipe[0], inFd = inPipe[1];
  if (options.onTerminal) {
    // The terminal's output ends (EIO) once the program has closed it.
    close(terminal.slave);
    close(outFd);
    close(inFd);
    outFd = terminal.master;
    inFd = dup(terminal.master);
  }
  // A blocking write of a large input would wait for the program, which may
  // itself wait for its output to be read. (The keys typed on a terminal are
  // few, and its two ends share their flags.)
  if (!options.onTerminal) fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
  ProgramRun run;
  pump(outFd, errPipe[0], inFd, options.stdinBytes, run);
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {}
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  run.files = regularFiles(dir);
  return run;
}

ProgramRun runProgram(const std::string &program, const RunOptions &options) {
  std::string dir = makeScratchDir();
  ProgramRun run;
  // The scratch directory is removed on both paths, also when writing the input files or prepare
  // throws.
  try {
    run = runInDir(dir, program, options);
  } catch (...) {
    removeScratchDir(dir);
    throw;
  }
  removeScratchDir(dir);
  return run;
}

void expectReportLost(const ProgramRun &run, StdoutTarget target, const std::string &program) {
  if (target == StdoutTarget::ClosedPipe) {
    EXPECT_EQ(run.status, 128 + SIGPIPE) << program;
    EXPECT_EQ(run.err, "") << program;
    return;
  }
  EXPECT_EQ(run.status, 1) << program;
  EXPECT_EQ(run.err, program + ": the report could not be written to standard output\n");
}

}  // namespace quilltest
