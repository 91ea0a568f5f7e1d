// SPDX-License-Identifier: MIT
// Scenarios of the test host: each is registered by name from its own source
// file and runs in a process of its own (the host's first argument).
#pragma once

#include <string>
#include <vector>

namespace quilltest::tidemark {

typedef void (*ScenarioFunction)();

bool funcRegisterScenario(const char *name, ScenarioFunction run);
bool funcRegisterSecondWindow(const char *name, ScenarioFunction run);

#define TIDEMARK_REGISTERED(registration, name)                   \
  static void name();                                             \
  static const bool name##Registered = registration(#name, name); \
  static void name()

#define TIDEMARK_SCENARIO(name) TIDEMARK_REGISTERED(funcRegisterScenario, name)

// A second editor window, as the editor started again with -multiInst: a
// process of its own in the same work folder, so with the same
// configuration folder and ini file, started by a scenario.
#define TIDEMARK_SECOND_WINDOW(name) TIDEMARK_REGISTERED(funcRegisterSecondWindow, name)

// Runs the second window of that name to its end; true when all its checks passed.
bool funcRunSecondWindow(const char *name);

// Failed checks are printed and make the host end with status 1.
void funcCheck(bool passed, const char *what, const char *file, int line);
void funcCheckEqual(const std::wstring &actual, const std::wstring &expected, const char *what, const char *file,
                    int line);
void funcCheckEqual(const std::string &actual, const std::string &expected, const char *what, const char *file,
                    int line);
void funcCheckEqual(long long actual, long long expected, const char *what, const char *file, int line);
void funcCheckEqual(const std::vector<std::wstring> &actual, const std::vector<std::wstring> &expected,
                    const char *what, const char *file, int line);

template <typename Number> void funcCheckEqual(const std::vector<Number> &actual, const std::vector<Number> &expected,
                                               const char *what, const char *file, int line) {
  std::vector<std::wstring> actualTexts, expectedTexts;
  for (Number value : actual) actualTexts.push_back(std::to_wstring(value));
  for (Number value : expected) expectedTexts.push_back(std::to_wstring(value));
  funcCheckEqual(actualTexts, expectedTexts, what, file, line);
}

#define HOST_CHECK(condition)           funcCheck((condition), #condition, __FILE__, __LINE__)
#define HOST_CHECK_EQ(actual, expected) funcCheckEqual((actual), (expected), #actual, __FILE__, __LINE__)

}  // namespace quilltest::tidemark
