#include "faultSubjects.h"

#include <stdexcept>

namespace faulttest {

namespace {

// Two valid time sheets around an invalid one (the current period at the
// frozen clock is 10, so pay period 9 passes).
const char kTimeSheets[] = "100,20260001,9,7.5\n99,20260001,9,7.5\n0250,20200042,9,0.5\n";

std::vector<FaultSubject> funcBuildSubjects() {
  return {
      {"hourscheck", "payroll/hourscheck/hourscheck", {{"timeSheets.txt", kTimeSheets}}},
  };
}

const std::vector<FaultSubject> &funcSubjects() {
  static const std::vector<FaultSubject> subjects = funcBuildSubjects();
  return subjects;
}

}  // namespace

const FaultSubject &funcSubject(const std::string &name) {
  for (const FaultSubject &subject : funcSubjects())
    if (name == subject.name) return subject;
  throw std::invalid_argument("no fault subject " + name);
}

std::vector<std::string> funcSubjectNames() {
  std::vector<std::string> names;
  for (const FaultSubject &subject : funcSubjects()) names.push_back(subject.name);
  return names;
}

}  // namespace faulttest
