// SPDX-License-Identifier: MIT
// Faults injected into whole runs of every program that writes a file: an
// output that cannot be written, files without access rights, input files
// cut short, a standard output that cannot be written. A run ends with the
// message and status its program gives for the fault, never with status 0
// after a lost record, and changes no record it did not mean to change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "faultSubjects.h"
#include "frozenClock.h"
#include "programRunner.h"

namespace {

using quilltest::ProgramRun;
using quilltest::RunOptions;
using quilltest::StdoutTarget;
using quilltest::reliability::FaultSubject;
using quilltest::reliability::funcSubject;
using quilltest::reliability::funcSubjectRunOptions;

ProgramRun funcRun(const FaultSubject &subject, const RunOptions &options) {
  return quilltest::runProgram(quilltest::builtProgram(subject.program), options);
}

// The run without a fault, once per subject.
const ProgramRun &funcCleanRun(const FaultSubject &subject) {
  static std::map<std::string, ProgramRun> runs;
  auto found = runs.find(subject.name);
  if (found == runs.end()) found = runs.emplace(subject.name, funcRun(subject, funcSubjectRunOptions(subject))).first;
  return found->second;
}

bool funcEndsWith(const std::string &text, const std::string &tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// --- files that cannot be written or read ---------------------------------

enum class Fault {
  ReadOnly,    // the file exists and may not be written
  Unreadable,  // the file exists and may not be read
  SizeLimit,   // no file may grow beyond the size of this one, or at all when it is new (a full disk)
  OutputFull,  // an output the run replaces, and no room for a byte of the new one
};

// No file may grow beyond this: a full disk.
const long kOutputRoom = 0;

struct FileFault {
  const char *name;
  const char *subject;
  Fault fault;
  const char *file;
  const char *tail;  // the end of the report
  int status;
};

// A file the run would replace, present before it so that its loss shows.
const char kStaleContent[] = "records of an earlier run";

const FileFault kFileFaults[] = {
    // The first record that finds no room is named, and the report ends there.
    {"CreweditOutputFull", "crewedit", Fault::OutputFull, "editedPersonnelTrans.dat",
     "\n*****error writing record (1) to file, abnormally terminating process.*****\n", 1},
    {"CreweditOutputReadOnly", "crewedit", Fault::ReadOnly, "editedPersonnelTrans.dat",
     "file editedPersonnelTrans.dat is unknown", 1},
    {"CreweditInputUnreadable", "crewedit", Fault::Unreadable, "personnelTransactions.txt",
     "file personnelTransactions.txt is unknown", 1},
    // A new output is written beside the old name: a full disk is a size limit.
    {"CrewkeysOutputFull", "crewkeys", Fault::SizeLimit, "transSK.dat",
     "\nError 104: Unable to write record 0 to file , abnormally terminating process  . . . \n", 104},
    {"CrewkeysOutputReadOnly", "crewkeys", Fault::ReadOnly, "transSK.dat", "file transSK.dat is unknown", 1},
    {"CrewkeysInputUnreadable", "crewkeys", Fault::Unreadable, "editedPersonnelTrans.dat",
     "file editedPersonnelTrans.dat is unknown", 1},
    // crewmerge reads the master file before it writes to it, and /dev/full
    // reads as an endless file of zero records: a full disk is a size limit.
    {"CrewmergeMasterFull", "crewmerge", Fault::SizeLimit, "personnelMaster.dat",
     "\nError 112: Unable to write record to file personnelMaster.dat, process is terminating abnormally . . .\n", 112},
    {"CrewmergeMasterReadOnly", "crewmerge", Fault::ReadOnly, "personnelMaster.dat",
     "Error 103: Unable to open file personnelMaster.dat ", 103},
    {"CrewmergeMasterUnreadable", "crewmerge", Fault::Unreadable, "personnelMaster.dat",
     "Error 103: Unable to open file personnelMaster.dat ", 103},
    {"CrewmergeKeysUnreadable", "crewmerge", Fault::Unreadable, "transSK.dat", "file transSK.dat is unknown", 104},
    {"CrewmergeEditedUnreadable", "crewmerge", Fault::Unreadable, "editedPersonnelTrans.dat",
     "Error 106: file editedPersonnelTrans.dat is unknown", 106},
    {"CrewrollMasterUnreadable", "crewroll", Fault::Unreadable, "personnelMaster.dat",
     "Error 103: Unable to open file personnelMaster.dat ", 103},
    {"HourscheckOutputFull", "hourscheck", Fault::OutputFull, "validTimeSheets.dat",
     "\n*****error writing record (1) to file, abnormally terminating process.*****\n", 1},
    {"HourscheckOutputReadOnly", "hourscheck", Fault::ReadOnly, "validTimeSheets.dat",
     "\nfile validTimeSheets.dat is unknown\n", 1},
    {"HourscheckInputUnreadable", "hourscheck", Fault::Unreadable, "timeSheets.txt",
     "\nfile timeSheets.txt is unknown\n", 1},
    // stockpad reads invData.dat before it writes to it, and /dev/full reads
    // as an endless file of zero records: a full disk is a size limit here.
    {"StockpadFileFull", "stockpad", Fault::SizeLimit, "invData.dat",
     "\nError 101: Unable to write record to file invData.dat, process is terminating abnormally . . .\n", 101},
    {"StockpadFileReadOnly", "stockpad", Fault::ReadOnly, "invData.dat", "Error 103 - unable to open file invData.dat.",
     103},
    {"StockpadFileUnreadable", "stockpad", Fault::Unreadable, "invData.dat",
     "Error 103 - unable to open file invData.dat.", 103},
};

void PrintTo(const FileFault &c, std::ostream *os) { *os << c.name; }

// Whether the user nobody, as whom root runs the access-rights cases, can
// start program: a build tree in a folder closed to others (root's home)
// cannot be reached.
bool funcNobodyCanStart(const std::string &program) {
  if (geteuid() != 0) return true;
  const pid_t pid = fork();
  if (pid == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && access(program.c_str(), X_OK) == 0 ? 0 : 1);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class FileFaultRun : public testing::TestWithParam<FileFault> {};

TEST_P(FileFaultRun, EndsWithTheProgramsMessageAndKeepsEveryOtherRecord) {
  const FileFault &c = GetParam();
  const FaultSubject &subject = funcSubject(c.subject);
  RunOptions options = funcSubjectRunOptions(subject);
  const std::string file = c.file;
  if ((c.fault == Fault::ReadOnly || c.fault == Fault::OutputFull) && !options.inputFiles.count(file))
    options.inputFiles[file] = kStaleContent;
  if (c.fault == Fault::ReadOnly || c.fault == Fault::Unreadable) {
    if (!funcNobodyCanStart(quilltest::builtProgram(subject.program)))
      GTEST_SKIP() << "the user nobody cannot reach the build tree";
    options.asNobody = true;
    mode_t mode = c.fault == Fault::ReadOnly ? 0444 : 0000;
    options.prepare = [file, mode](const std::string &dir) { ASSERT_EQ(chmod((dir + "/" + file).c_str(), mode), 0); };
  } else if (c.fault == Fault::OutputFull) {
    options.fileSizeLimit = kOutputRoom;
  } else {
    const auto old = options.inputFiles.find(file);
    options.fileSizeLimit = old == options.inputFiles.end() ? 0 : static_cast<long>(old->second.size());
  }
  ProgramRun run = funcRun(subject, options);
  if (c.fault == Fault::OutputFull) {
    // The earlier output is gone and no piece of the new one is left.
    EXPECT_EQ(run.files.count(file), 0u);
    EXPECT_EQ(run.files.size(), options.inputFiles.size() - 1);
    options.inputFiles.erase(file);
  }

  EXPECT_TRUE(funcEndsWith(run.out, c.tail)) << run.out;
  EXPECT_EQ(run.status, c.status);
  // No file on disk changed, the faulted one included.
  for (const auto &[name, bytes] : options.inputFiles) {
    EXPECT_EQ(run.files[name], bytes) << name << " changed";
  }
  // A new output that failed is not left in part.
  if (c.fault == Fault::SizeLimit && !options.inputFiles.count(file)) {
    EXPECT_EQ(run.files.count(file), 0u) << file << " left in part";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FileFaultRun, testing::ValuesIn(kFileFaults),
                         [](const testing::TestParamInfo<FileFault> &info) { return std::string(info.param.name); });

// --- standard output that cannot be written -------------------------------

struct StdoutFault {
  std::string subject;
  StdoutTarget target;
};

void PrintTo(const StdoutFault &c, std::ostream *os) { *os << c.subject; }

class StdoutFaultRun : public testing::TestWithParam<StdoutFault> {};

// A screen form (stockpad) that cannot draw either goes on as it would or
// ends without a crash before it saves anything.
TEST_P(StdoutFaultRun, FailsAsItsTargetDemandsAndWritesTheSameFiles) {
  const FaultSubject &subject = funcSubject(GetParam().subject);
  RunOptions options = funcSubjectRunOptions(subject);
  options.stdoutTarget = GetParam().target;
  ProgramRun run = funcRun(subject, options);
  if (!subject.report) {
    EXPECT_LT(run.status, 128);
    EXPECT_EQ(run.files, run.status == 0 ? funcCleanRun(subject).files : subject.inputs);
    return;
  }
  EXPECT_EQ(run.files, funcCleanRun(subject).files);
  quilltest::expectReportLost(run, GetParam().target, GetParam().subject);
}

std::vector<StdoutFault> funcStdoutFaults() {
  std::vector<StdoutFault> faults;
  for (const std::string &name : quilltest::reliability::funcSubjectNames())
    for (StdoutTarget target : {StdoutTarget::DevFull, StdoutTarget::ClosedPipe}) faults.push_back({name, target});
  return faults;
}

INSTANTIATE_TEST_SUITE_P(Targets, StdoutFaultRun, testing::ValuesIn(funcStdoutFaults()),
                         [](const testing::TestParamInfo<StdoutFault> &info) {
                           return info.param.subject +
                                  (info.param.target == StdoutTarget::DevFull ? "ToDevFull" : "ToClosedPipe");
                         });

// --- input files cut short ------------------------------------------------

struct Truncation {
  const char *subject;
  const char *file;
  int recordSize;  // 0: a text file, cut at every length
};

const Truncation kTruncations[] = {
    {"crewedit", "personnelTransactions.txt", 0},
    {"crewkeys", "editedPersonnelTrans.dat", 158},
    {"crewmerge", "personnelMaster.dat", 191},
    {"crewmerge", "transSK.dat", 9},
    {"crewmerge", "editedPersonnelTrans.dat", 158},
    {"crewroll", "personnelMaster.dat", 191},
    {"hourscheck", "timeSheets.txt", 0},
    {"stockpad", "invData.dat", 42},
};

void PrintTo(const Truncation &c, std::ostream *os) { *os << c.subject << " " << c.file; }

class TruncatedInput : public testing::TestWithParam<Truncation> {};

// The lengths 0 to last. Under a memory checker, which costs a second or so
// per run, a sample of them: the first, the middle and the last ones.
std::vector<size_t> funcCutLengths(size_t first, size_t last) {
  std::vector<size_t> lengths;
  const bool checked = quilltest::programsRunWrapped();
  for (size_t n = first; n <= last; n++)
    if (!checked || n < first + 2 || n + 2 > last || n == (first + last) / 2) lengths.push_back(n);
  return lengths;
}

ProgramRun funcRunWithFile(const FaultSubject &subject, const std::string &file, const std::string &bytes) {
  RunOptions options = funcSubjectRunOptions(subject);
  options.inputFiles[file] = bytes;
  return funcRun(subject, options);
}

// A text file cut at any length: the whole lines before the cut give the
// report and records of a file of those lines; the cut line is a line of
// its own.
void funcCheckTextCuts(const FaultSubject &subject, const std::string &file) {
  const std::string full = subject.inputs.at(file);
  std::map<size_t, ProgramRun> wholeLines;  // by the length of the whole lines
  for (size_t length : funcCutLengths(0, full.size())) {
    SCOPED_TRACE("cut at " + std::to_string(length));
    const std::string cutBytes = full.substr(0, length);
    ProgramRun cut = funcRunWithFile(subject, file, cutBytes);
    ASSERT_EQ(cut.status, 0) << cut.out << cut.err;
    const size_t lineEnd = cutBytes.rfind('\n') + 1;  // 0 without a line end
    if (!wholeLines.count(lineEnd)) wholeLines[lineEnd] = funcRunWithFile(subject, file, full.substr(0, lineEnd));
    const ProgramRun &lines = wholeLines[lineEnd];
    EXPECT_EQ(cut.out.substr(0, lines.out.size()), lines.out);
    for (const auto &[name, bytes] : lines.files) {
      if (name != file) {
        EXPECT_EQ(cut.files[name].substr(0, bytes.size()), bytes) << name;
      }
    }
  }
}

// A binary file cut inside its last record reads like the file of its whole
// records: the same report, status and files. A file that the run also
// writes (a master file) may keep the piece beyond what the run wrote.
void funcCheckRecordCuts(const FaultSubject &subject, const std::string &file, size_t recordSize) {
  const std::string full = subject.inputs.at(file);
  ASSERT_GE(full.size(), recordSize);
  const size_t base = full.size() / recordSize * recordSize - recordSize;  // one record fewer than the file
  const ProgramRun whole = funcRunWithFile(subject, file, full.substr(0, base));
  for (size_t piece : funcCutLengths(1, recordSize - 1)) {
    SCOPED_TRACE("piece of " + std::to_string(piece) + " bytes");
    const std::string cutBytes = full.substr(0, base + piece);
    const ProgramRun cut = funcRunWithFile(subject, file, cutBytes);
    EXPECT_EQ(cut.out, whole.out);
    EXPECT_EQ(cut.status, whole.status);
    for (const auto &[name, bytes] : whole.files) {
      const std::string &after = cut.files.at(name);
      if (name != file) {
        EXPECT_EQ(after, bytes) << name;
        continue;
      }
      const size_t kept = std::min(after.size(), bytes.size());
      EXPECT_EQ(after.substr(0, bytes.size()), bytes) << name;
      EXPECT_EQ(after.substr(kept), cutBytes.substr(std::min(cutBytes.size(), bytes.size()))) << name;
    }
  }
}

TEST_P(TruncatedInput, EveryCutLengthGivesAWholeRunOverWhatIsLeft) {
  const Truncation &c = GetParam();
  if (c.recordSize == 0)
    funcCheckTextCuts(funcSubject(c.subject), c.file);
  else
    funcCheckRecordCuts(funcSubject(c.subject), c.file, static_cast<size_t>(c.recordSize));
}

INSTANTIATE_TEST_SUITE_P(Files, TruncatedInput, testing::ValuesIn(kTruncations),
                         [](const testing::TestParamInfo<Truncation> &info) {
                           std::string name = std::string(info.param.subject) + "_" + info.param.file;
                           for (char &ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
