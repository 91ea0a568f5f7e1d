// SPDX-License-Identifier: MIT
// Runs a curses program in a real terminal: a detached tmux pane of a given
// size on a private server, driven with send-keys and read with capture-pane.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quilltest {

struct TerminalSession {
  std::string server;      // tmux -L name, unique to the session
  std::string supportDir;  // tmux configuration, the program's stderr, the raw output
};

struct TerminalOptions {
  int cols = 80;
  int rows = 30;
  std::string term;           // TERM for the program; empty: tmux's own (tmux-256color)
  std::string shellPrefix;    // shell commands run before the program (ulimit, trap)
  bool recordOutput = false;  // keep every byte the program writes (rawOutput)
};

// Starts program in workDir. The program's stderr goes to a file (programErrors).
TerminalSession startInTerminal(const std::string &program, const std::string &workDir,
                                const TerminalOptions &options = {});

// Kills the tmux server and removes the support files.
void stopTerminal(const TerminalSession &session);

// Sends tmux key names ("F2", "Tab", "BTab", "Home", "BSpace", "DC", "Enter").
void sendKeys(const TerminalSession &session, const std::vector<std::string> &keys);

// Resizes the pane's window; the program gets SIGWINCH.
void resizeTerminal(const TerminalSession &session, int cols, int rows);

// Types text literally.
void typeText(const TerminalSession &session, const std::string &text);

// The pane's lines, without (plain, full width) or with colour escapes.
std::vector<std::string> screenLines(const TerminalSession &session);
std::vector<std::string> colouredScreenLines(const TerminalSession &session);
// The pane's text with wrapped lines joined.
std::string joinedScreenText(const TerminalSession &session);

struct CursorPosition {
  int row = -1;
  int col = -1;
  bool operator==(const CursorPosition &other) const { return row == other.row && col == other.col; }
};
CursorPosition cursorPosition(const TerminalSession &session);

// Polls the screen (bounded) until condition holds; returns whether it did.
bool waitForScreen(const TerminalSession &session,
                   const std::function<bool(const std::vector<std::string> &lines)> &condition);

// Polls until the text appears at row, col.
bool waitForText(const TerminalSession &session, int row, int col, const std::string &text);

// Polls until the cursor stands at row, col.
bool waitForCursor(const TerminalSession &session, int row, int col);

// Polls until the program has ended; its exit status, or -1 when it did not end.
int waitForExit(const TerminalSession &session);

// Sends signalNumber to the program running in the pane.
void signalProgram(const TerminalSession &session, int signalNumber);

// A tmux format of the pane, e.g. "#{alternate_on}".
std::string paneFormat(const TerminalSession &session, const std::string &format);

// Whether the pane's terminal echoes and reads whole lines, as a shell
// leaves it (curses switches both off).
bool terminalInLineMode(const TerminalSession &session);

std::string programErrors(const TerminalSession &session);
std::string rawOutput(const TerminalSession &session);

// The text of row from col on, count characters (fewer at the end of the line).
std::string textAt(const std::vector<std::string> &lines, int row, int col, int count);

}  // namespace quilltest
