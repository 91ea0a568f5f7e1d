// SPDX-License-Identifier: MIT
#include "faultSubjects.h"

#include <stdint.h>
#include <string.h>

#include <stdexcept>

#include "frozenClock.h"
#include "personnelFixtures.h"

namespace quilltest::reliability {

namespace {

// Two valid time sheets around an invalid one (the current period at the
// frozen clock is 10, so pay period 9 passes).
const char kTimeSheets[] = "100,20260001,9,7.5\n99,20260001,9,7.5\n0250,20200042,9,0.5\n";

// An add, an invalid add and a delete.
const char kTransactions[] =
    "a,101,Smith,J,John,12 Main Street,Toronto,ON,m5v2t6,4165550101,19800412,M,m,20100301,1,22.50,1,2\n"
    "a,99,Smith,J,John,12 Main Street,Toronto,ON,m5v2t6,4165550101,19800412,M,m,20100301,1,22.50,1,2\n"
    "d,104\n";

// The batch after crewedit: an add, a change and a delete, two employees on
// file; in key order the add comes first.
std::vector<ValidatedTransRecord> funcBatchTransactions() {
  ValidatedTransRecord change = quilltest::changeTrans(100);
  quilltest::setText(change.telephone, "9025559999");
  return {quilltest::deleteTrans(200), change, quilltest::addTrans(300, "Jones")};
}

std::map<std::string, std::string> funcBatchFiles() {
  const std::vector<ValidatedTransRecord> transactions = funcBatchTransactions();
  return {{"personnelMaster.dat", quilltest::packMaster({quilltest::onFile(100), quilltest::onFile(200, "Brown")})},
          {"editedPersonnelTrans.dat", quilltest::packEdited(transactions)},
          {"transSK.dat", quilltest::sortedKeysOf(transactions)}};
}

// A 42-byte inventory record.
std::string funcInventoryRecord(int32_t invNo, const char *description, int32_t quantity, float cost, int32_t unit) {
  std::string record(42, '\0');
  memcpy(&record[0], &invNo, 4);
  memcpy(&record[4], description, strlen(description));
  memcpy(&record[30], &quantity, 4);
  memcpy(&record[34], &cost, 4);
  memcpy(&record[38], &unit, 4);
  return record;
}

// stockpad, on a terminal of its own, saves item 7 (F2) beside the two on
// file, then ends (F1).
const char kStockpadKeys[] = "7\tbolts\t12\t3.5\t1\x1bOQ\x1bOP";
const std::vector<std::pair<std::string, std::string>> kTerminal = {
    {"TERM", "xterm"}, {"LINES", "30"}, {"COLUMNS", "80"}};

std::vector<FaultSubject> funcBuildSubjects() {
  return {
      {"crewedit", "personnel/crewedit/crewedit", {{"personnelTransactions.txt", kTransactions}}, "", {}},
      {"crewkeys",
       "personnel/crewkeys/crewkeys",
       {{"editedPersonnelTrans.dat", quilltest::packEdited(funcBatchTransactions())}},
       "",
       {}},
      {"crewmerge", "personnel/crewmerge/crewmerge", funcBatchFiles(), "", {}},
      {"crewroll",
       "personnel/crewroll/crewroll",
       {{"personnelMaster.dat",
         quilltest::packMaster({quilltest::onFile(300), quilltest::onFile(100), quilltest::onFile(200, "Brown")})}},
       "",
       {}},
      {"hourscheck", "payroll/hourscheck/hourscheck", {{"timeSheets.txt", kTimeSheets}}, "", {}},
      {"stockpad",
       "inventory/stockpad/stockpad",
       {{"invData.dat", funcInventoryRecord(30, "nuts", 5, 0.25f, 1) + funcInventoryRecord(10, "washers", 8, 0.1f, 2)}},
       kStockpadKeys,
       kTerminal,
       false},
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

quilltest::RunOptions funcSubjectRunOptions(const FaultSubject &subject) {
  quilltest::RunOptions options;
  options.inputFiles = subject.inputs;
  options.frozenClock = quilltest::kFrozenClock;
  options.stdinBytes = subject.stdinBytes;
  options.environment = subject.environment;
  options.onTerminal = !subject.report;
  return options;
}

}  // namespace quilltest::reliability
