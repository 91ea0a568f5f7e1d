// SPDX-License-Identifier: MIT
// The test host: "--list" prints the scenario names, one a line; a name runs
// that scenario and ends with 0 when every check passed; "--second-window
// <name>" runs a second editor window that a scenario started.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "scenario.h"

namespace quilltest::tidemark {

namespace {

// Runs one named scenario per process and turns its checks into an exit code. Scenarios and
// second-window functions are registered in two maps, main picks one by name, and the check
// functions count failures in a shared counter that main reads at the end. The maps live inside
// functions, so a registration made during static initialisation finds them built whatever the
// order of the source files. funcRunSecondWindow starts this same program again; the child has its
// own counter, and its exit code becomes the result.
std::map<std::string, ScenarioFunction> &funcScenarios() {
  static std::map<std::string, ScenarioFunction> scenarios;
  return scenarios;
}

std::map<std::string, ScenarioFunction> &funcSecondWindows() {
  static std::map<std::string, ScenarioFunction> secondWindows;
  return secondWindows;
}

const char secondWindowOption[] = "--second-window";

int g_failedChecks = 0;

std::string funcNarrow(const std::wstring &text) {
  if (text.empty()) return std::string();
  // The first call only measures. Passing the length explicitly leaves the terminator out of the
  // count, so the string gets exactly the converted bytes; an empty text returns earlier because
  // the API rejects length 0.
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(), size, nullptr, nullptr);
  return narrow;
}

void funcReportMismatch(const std::string &actual, const std::string &expected, const char *what, const char *file,
                        int line) {
  ++g_failedChecks;
  std::printf("%s:%d: %s\n  actual:   \"%s\"\n  expected: \"%s\"\n", file, line, what, actual.c_str(),
              expected.c_str());
}

}  // namespace

// The constant result lets a call initialise a namespace-scope variable. Registering a name twice
// keeps the later function.
bool funcRegisterScenario(const char *name, ScenarioFunction run) {
  funcScenarios()[name] = run;
  return true;
}

bool funcRegisterSecondWindow(const char *name, ScenarioFunction run) {
  funcSecondWindows()[name] = run;
  return true;
}

bool funcRunSecondWindow(const char *name) {
  // Text still buffered here would otherwise appear after the child's output.
  std::fflush(stdout);
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  // The program path is quoted because it may contain spaces. The name is not, so it must be a
  // single word: the child expects exactly two arguments.
  std::string commandLine = std::string("\"") + program + "\" " + secondWindowOption + " " + name;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  // Stays 1, a failure, if the exit code cannot be read.
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status == 0;
}

void funcCheck(bool passed, const char *what, const char *file, int line) {
  // A failed check is counted and printed, but the scenario goes on, so one run can report
  // several.
  if (passed) return;
  ++g_failedChecks;
  std::printf("%s:%d: check failed: %s\n", file, line, what);
}

void funcCheckEqual(const std::wstring &actual, const std::wstring &expected, const char *what, const char *file,
                    int line) {
  if (actual != expected) funcReportMismatch(funcNarrow(actual), funcNarrow(expected), what, file, line);
}

void funcCheckEqual(const std::string &actual, const std::string &expected, const char *what, const char *file,
                    int line) {
  if (actual != expected) funcReportMismatch(actual, expected, what, file, line);
}

void funcCheckEqual(long long actual, long long expected, const char *what, const char *file, int line) {
  if (actual != expected) funcReportMismatch(std::to_string(actual), std::to_string(expected), what, file, line);
}

void funcCheckEqual(const std::vector<std::wstring> &actual, const std::vector<std::wstring> &expected,
                    const char *what, const char *file, int line) {
  if (actual == expected) return;
  std::wstring joinedActual, joinedExpected;
  // One entry a line, so that a missing or misplaced entry stands out in the report.
  for (const std::wstring &entry : actual) joinedActual += L"\n    " + entry;
  for (const std::wstring &entry : expected) joinedExpected += L"\n    " + entry;
  funcReportMismatch(funcNarrow(joinedActual), funcNarrow(joinedExpected), what, file, line);
}

}  // namespace quilltest::tidemark

int main(int argc, char **argv) {
  using namespace quilltest::tidemark;
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const auto &entry : funcScenarios()) std::printf("%s\n", entry.first.c_str());
    return 0;
  }
  const bool secondWindow = argc == 3 && std::strcmp(argv[1], secondWindowOption) == 0;
  std::map<std::string, ScenarioFunction> &registered = secondWindow ? funcSecondWindows() : funcScenarios();
  // The name is the last argument in both forms: argv[1] for a scenario, argv[2] after the
  // second-window option.
  const char *name = argv[argc - 1];
  if ((argc != 2 && !secondWindow) || registered.count(name) == 0) {
    std::printf("usage: tidemarkHost --list | <scenario> | --second-window <name>\n");
    // 2 means a wrong call or an unknown name, as distinct from 1 for failed checks.
    return 2;
  }
  registered[name]();
  std::fflush(stdout);
  return g_failedChecks == 0 ? 0 : 1;
}
