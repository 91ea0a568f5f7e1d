// SPDX-License-Identifier: MIT
// The programs that write files, each with a small run that writes records,
// for the fault-injection tables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "programRunner.h"

namespace quilltest::reliability {

struct FaultSubject {
  const char *name;
  const char *program;                        // below the build tree
  std::map<std::string, std::string> inputs;  // a run that writes records
  std::string stdinBytes;
  std::vector<std::pair<std::string, std::string>> environment;
  // A report on standard output, whose loss fails the run with one line on
  // standard error; false for a screen form, which has no such rule and
  // runs on a terminal.
  bool report = true;
};

// The subject of the given name (see faultSubjects.cpp).
const FaultSubject &funcSubject(const std::string &name);

// The options of a subject's run: its inputs, standard input and
// environment, under the frozen clock (records then carry the same time
// stamps in every run, so whole files compare).
quilltest::RunOptions funcSubjectRunOptions(const FaultSubject &subject);

// Names of every subject, in table order.
std::vector<std::string> funcSubjectNames();

}  // namespace quilltest::reliability
