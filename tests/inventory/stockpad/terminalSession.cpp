// SPDX-License-Identifier: MIT
#include "terminalSession.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "programRunner.h"

// Runs a program inside a private tmux server so that tests can type at it, read its screen,
// signal it and learn its exit status. Starting a session makes a scratch directory and a server,
// and the other calls reach that server by name through one helper that spawns the tmux client and
// collects its output. The pane's shell writes exit status and error output to files in the
// scratch directory, which are read back from there. Waiting is done by polling the screen, cursor
// or status file up to a fixed limit. Stopping the session ends the server and removes the
// directory.
extern char **environ;

namespace quilltest {

namespace {

constexpr int kPollMilliseconds = 10;
constexpr int kPollLimitMilliseconds = 15000;

// The status is tmux's own exit code, or -1 if a signal ended it. Callers in this file use only
// the text, so a failed query shows up as empty output.
struct CommandResult {
  int status = -1;
  std::string out;
};

// Runs tmux on the session's server with argv, outside any tmux the tests run in.
CommandResult runTmux(const std::string &server, const std::vector<std::string> &arguments) {
  std::vector<std::string> argv = {"tmux", "-L", server};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char *> args;
  // These pointers refer into argv's strings, so argv must not change from here until the spawn.
  for (std::string &a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  std::vector<char *> env;
  for (char **e = environ; *e != nullptr; e++)
    if (strncmp(*e, "TMUX=", 5) != 0 && strncmp(*e, "TMUX_PANE=", 10) != 0) env.push_back(*e);
  env.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  pid_t pid;
  int rc = posix_spawnp(&pid, "tmux", &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed, or the read loop would never see end of file.
  close(pipeFds[1]);
  CommandResult result;
  if (rc != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start tmux");
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, (size_t)n);
  // Output is drained before waiting, since tmux could block on a full pipe and never exit.
  close(pipeFds[0]);
  int status;
  waitpid(pid, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string shellQuote(const std::string &text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
  // escaped quote and reopens: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

void pause() {
  timespec interval = {0, kPollMilliseconds * 1000000L};
  nanosleep(&interval, nullptr);
}

bool poll(const std::function<bool()> &condition) {
  // Only the pauses count towards the limit, so slow conditions stretch the real wait. At 10 ms
  // steps the condition is tried at most 1501 times.
  for (int waited = 0; waited <= kPollLimitMilliseconds; waited += kPollMilliseconds) {
    if (condition()) return true;
    pause();
  }
  return false;
}

std::string uniqueServerName() {
  static std::atomic<int> counter{0};
  // The process id separates test processes running at once, and the counter separates sessions
  // within one: quill-812-0, then quill-812-1.
  return "quill-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

TerminalSession startInTerminal(const std::string &program, const std::string &workDir,
                                const TerminalOptions &options) {
  TerminalSession session;
  session.server = uniqueServerName();
  session.supportDir = makeScratchDir();
  writeFile(session.supportDir + "/tmux.conf", "set -g default-shell /bin/sh\n");
  std::string support = shellQuote(session.supportDir);
  std::string run = options.shellPrefix;
  if (!options.term.empty()) run += "export TERM=" + options.term + "; ";
  // With exec the program replaces the subshell and becomes a direct child of the pane's shell,
  // which signalProgram relies on.
  run += "exec " + shellQuote(program) + " 2>" + support + "/stderr";
  // The program starts on the first Enter, once the pane's output is being
  // recorded. Afterwards the shell keeps the pane, and what the program left
  // on it, until the server is killed.
  std::string command = "read start; (" + run + "); echo $? >" + support + "/status.new; mv " + support +
                        "/status.new " + support + "/status; exec sleep 86400";
  // The status is written under another name and then moved, so waitForExit cannot read a
  // half-written file.
  runTmux(session.server, {"-f", session.supportDir + "/tmux.conf", "new-session", "-d", "-x",
                           std::to_string(options.cols), "-y", std::to_string(options.rows), "-c", workDir, command});
  if (options.recordOutput)
    runTmux(session.server, {"pipe-pane", "-O", "cat > " + shellQuote(session.supportDir + "/output")});
  sendKeys(session, {"Enter"});
  return session;
}

void stopTerminal(const TerminalSession &session) {
  // The server goes first, as the pane's processes write into the directory removed next.
  runTmux(session.server, {"kill-server"});
  removeScratchDir(session.supportDir);
}

void sendKeys(const TerminalSession &session, const std::vector<std::string> &keys) {
  std::vector<std::string> arguments = {"send-keys"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  runTmux(session.server, arguments);
}

void resizeTerminal(const TerminalSession &session, int cols, int rows) {
  runTmux(session.server, {"resize-window", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

// The -l flag sends the text literally, so "Enter" types five letters here, whereas sendKeys would
// press the key.
void typeText(const TerminalSession &session, const std::string &text) {
  runTmux(session.server, {"send-keys", "-l", text});
}

std::vector<std::string> screenLines(const TerminalSession &session) {
  // The -N flag keeps trailing spaces, so waits can match text that ends in blanks.
  return splitLines(runTmux(session.server, {"capture-pane", "-p", "-N"}).out);
}

std::vector<std::string> colouredScreenLines(const TerminalSession &session) {
  // Escape sequences stay in these lines, so string offsets do not correspond to screen columns.
  return splitLines(runTmux(session.server, {"capture-pane", "-p", "-e"}).out);
}

std::string joinedScreenText(const TerminalSession &session) {
  return runTmux(session.server, {"capture-pane", "-p", "-J"}).out;
}

CursorPosition cursorPosition(const TerminalSession &session) {
  CursorPosition position;
  std::istringstream in(runTmux(session.server, {"display-message", "-p", "#{cursor_y} #{cursor_x}"}).out);
  in >> position.row >> position.col;
  return position;
}

bool waitForScreen(const TerminalSession &session,
                   const std::function<bool(const std::vector<std::string> &lines)> &condition) {
  return poll([&] { return condition(screenLines(session)); });
}

bool waitForText(const TerminalSession &session, int row, int col, const std::string &text) {
  return waitForScreen(session, [&](const std::vector<std::string> &lines) {
    return textAt(lines, row, col, (int)text.size()) == text;
  });
}

bool waitForCursor(const TerminalSession &session, int row, int col) {
  return poll([&] { return cursorPosition(session) == CursorPosition{row, col}; });
}

int waitForExit(const TerminalSession &session) {
  // Stays -1 if no number appears before the limit. A program ended by signal 15 is reported by
  // the shell as 143, that is 128 + 15.
  int status = -1;
  poll([&] {
    std::istringstream in(readFile(session.supportDir + "/status"));
    return static_cast<bool>(in >> status);
  });
  return status;
}

std::string paneFormat(const TerminalSession &session, const std::string &format) {
  std::string value = runTmux(session.server, {"display-message", "-p", format}).out;
  // The newline tmux adds must go, because callers compare the value with a process id or open it
  // as a path.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

// The pane runs a shell whose only child, while it runs, is the program.
void signalProgram(const TerminalSession &session, int signalNumber) {
  const std::string shell = paneFormat(session, "#{pane_pid}");
  DIR *proc = opendir("/proc");
  if (proc == nullptr) throw std::runtime_error("cannot read /proc");
  pid_t program = -1;
  while (dirent *entry = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (command) state ppid ...
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state, parent;
    if (rest >> state >> parent && parent == shell) program = (pid_t)std::stoi(entry->d_name);
  }
  closedir(proc);
  // The id must be positive, because kill treats 0 and negative values as groups of processes.
  if (program <= 0 || kill(program, signalNumber) != 0) throw std::runtime_error("no program to signal");
}

bool terminalInLineMode(const TerminalSession &session) {
  // Modes belong to the terminal rather than the descriptor, so a separate open sees what the
  // program set. O_NOCTTY keeps it from becoming the test's controlling terminal.
  int fd = open(paneFormat(session, "#{pane_tty}").c_str(), O_RDONLY | O_NOCTTY);
  if (fd < 0) throw std::runtime_error("cannot open the pane's terminal");
  termios modes;
  bool got = tcgetattr(fd, &modes) == 0;
  close(fd);
  if (!got) throw std::runtime_error("cannot read the pane's terminal modes");
  return (modes.c_lflag & ECHO) && (modes.c_lflag & ICANON);
}

std::string programErrors(const TerminalSession &session) { return readFile(session.supportDir + "/stderr"); }

// The output file is recorded only if the session was started with recordOutput.
std::string rawOutput(const TerminalSession &session) { return readFile(session.supportDir + "/output"); }

// Positions count bytes from 0. A missing row or column gives an empty string, and a count past
// the end is cut short: "stock" from column 3 with count 10 gives "ck".
std::string textAt(const std::vector<std::string> &lines, int row, int col, int count) {
  if (row < 0 || row >= (int)lines.size() || col >= (int)lines[row].size()) return "";
  return lines[row].substr((size_t)col, (size_t)count);
}

}  // namespace quilltest
