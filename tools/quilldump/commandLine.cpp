/* SPDX-License-Identifier: MIT */
#include "commandLine.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "common/versionNotice.h"
#include "dataFile.h"
#include "runStatus.h"

// Turns the argument vector into a DumpRequest: the files, a format for each, the writer and the
// two flags. All arguments are scanned before combinations are checked and formats looked up, so
// options may stand before or after the files they apply to. Errors leave through funcUsageError,
// which does not return, so code after a check can rely on it. Help and version end the run as
// soon as they are met, so only a mistake further left is reported instead of them.
static const char USAGE[] =
    "Usage: quilldump [--csv | --json | --sql] [--raw] [--check] [--format NAME] FILE...\n"
    "Writes the records of the suite's binary data files to standard output, as CSV\n"
    "(the default: a header row of the field names, then a row per record), as JSON\n"
    "Lines (an object per record) or as SQL (a table keyed by the record's position\n"
    "and an INSERT per record in one transaction, for sqlite3 and DuckDB), or checks\n"
    "the files (--check: a line per problem, nothing when there is none). It reads\n"
    "editedPersonnelTrans.dat, transSK.dat, personnelMaster.dat, validTimeSheets.dat\n"
    "and invData.dat, and with --check also personnelTransactions.txt and\n"
    "timeSheets.txt. The format comes from the file's name; FILE - is standard\n"
    "input, read with --format.\n"
    "Dates yyyymmdd are written as YYYY-MM-DD. It writes no file.\n"
    "\n"
    "  --csv          CSV with RFC 4180 quoting (the default); the files of one\n"
    "                 call have one format\n"
    "  --json         JSON Lines; with several files each object names its file\n"
    "  --sql          SQL: quilldump --sql FILE | sqlite3 -bail DATABASE\n"
    "  --raw          dates as stored, yyyymmdd\n"
    "  --check        check the files instead of writing their records\n"
    "  --format NAME  read every FILE as the file called NAME\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 all is well; 1 a problem found (a torn last record too);\n"
    "2 trouble: a usage error, a file not read, output not written, no memory.\n"
    "See man quilldump.\n";

// The message is built first and then passed on as an argument, not as a format, so a percent sign
// in a file name stays text. What exceeds the buffer is cut off.
[[noreturn]] __attribute__((format(printf, 1, 2))) static void funcUsageError(const char *reason, ...) {
  char text[8192];
  va_list arguments;
  va_start(arguments, reason);
  vsnprintf(text, sizeof text, reason, arguments);
  va_end(arguments);
  funcEndDump(RUN_TROUBLE, "%s\ntry 'quilldump --help'", text);
}

[[noreturn]] static void funcPrintAndExit(const char *text) {
  fputs(text, stdout);
  funcEndDump(RUN_CLEAN, NULL);
}

// Never returns NULL: an unknown name ends the run here.
static const DataFormat *funcFormatOf(const char *name) {
  const DataFormat *format = funcFindFormat(name);
  if (format == NULL)
    funcUsageError("no format is known by the name %s; the known ones: %s", name, funcKnownFormatNames());
  return format;
}

// NULL means that the argument is no output option, and the caller goes on to its next comparison.
static const RecordWriter *funcWriterNamed(const char *option) {
  if (strcmp(option, "--csv") == 0) return &g_csvWriter;
  if (strcmp(option, "--json") == 0) return &g_jsonWriter;
  if (strcmp(option, "--sql") == 0) return &g_sqlWriter;
  return NULL;
}

/* The format of file: named, or the one known by the file's name. */
static const DataFormat *funcFileFormat(const char *file, const DataFormat *named, bool check) {
  const DataFormat *format = named;
  if (format == NULL) {
    if (strcmp(file, STANDARD_INPUT_NAME) == 0) funcUsageError("-: standard input is read with --format NAME");
    // Only the part after the last slash counts: old/invData.dat is looked up as invData.dat.
    const char *slash = strrchr(file, '/');
    const char *name = slash != NULL ? slash + 1 : file;
    format = funcFindFormat(name);
    if (format == NULL) {
      funcUsageError("%s: no format is known by the name %s; the known ones: %s (or give one with --format)", file,
                     name, funcKnownFormatNames());
    }
  }
  // A recordSize of 0 marks a text format. The test stands after both ways of finding the format,
  // so --format cannot get round it.
  if (format->recordSize == 0 && !check) funcUsageError("%s: a text input, which only --check reads", file);
  return format;
}

// Files and formats are appended, so the request must come with both lists empty; they then run
// parallel, formats[i] belonging to files[i]. The file names point into argv and are not copied.
void funcReadCommandLine(int argc, char **argv, DumpRequest *request) {
  const RecordWriter *writer = NULL;
  const DataFormat *named = NULL;
  request->check = false;
  request->rawDates = false;
  bool options = true;
  for (int i = 1; i < argc; i++) {
    const char *argument = argv[i];
    // A lone - is a file, as is everything after --, even a name such as --csv.
    if (!options || argument[0] != '-' || argument[1] == '\0') {
      request->files.push_back(argv[i]);
    } else if (strcmp(argument, "--") == 0) {
      options = false;
    } else if (strcmp(argument, "--help") == 0) {
      funcPrintAndExit(USAGE);
    } else if (strcmp(argument, "--version") == 0) {
      funcPrintAndExit("quilldump (Quill) " QUILL_VERSION "\n" QUILL_VERSION_NOTICE);
    } else if (const RecordWriter *chosen = funcWriterNamed(argument); chosen != NULL) {
      // Repeating the same option is accepted; only a different writer is an error.
      if (writer != NULL && writer != chosen) funcUsageError("--csv, --json and --sql exclude each other");
      writer = chosen;
    } else if (strcmp(argument, "--raw") == 0) {
      request->rawDates = true;
    } else if (strcmp(argument, "--check") == 0) {
      request->check = true;
    } else if (strcmp(argument, "--format") == 0) {
      // Tested before the index moves on, since the next argument is taken as the name whatever it
      // looks like. If --format is given twice, the later one holds.
      if (i + 1 == argc) funcUsageError("--format needs the name of a file format");
      named = funcFormatOf(argv[++i]);
    } else if (strncmp(argument, "--format=", 9) == 0) {
      // Skips the 9 characters of the prefix, leaving invData.dat from --format=invData.dat.
      named = funcFormatOf(argument + 9);
    } else {
      funcUsageError("unknown option %s", argument);
    }
  }
  if (request->files.empty()) funcUsageError("no FILE given");
  // writer is still NULL unless an option chose it, so an explicit --csv is refused here while the
  // default is not; the default must therefore be filled in afterwards.
  if (request->check && (writer != NULL || request->rawDates))
    funcUsageError("--check writes no records: it goes without --csv, --json, --sql and --raw");
  request->writer = writer != NULL ? writer : &g_csvWriter;
  // Waits until the scan is over because --format and --check may follow the file names.
  for (const char *file : request->files) request->formats.push_back(funcFileFormat(file, named, request->check));
  if (request->check || request->writer->mixesFormats) return;
  // Comparing each file with the first is enough to show that all agree, and a single file passes
  // without a comparison.
  for (size_t i = 1; i < request->files.size(); i++) {
    if (request->formats[i] != request->formats[0]) {
      funcUsageError(
          "%s and %s differ in format, and a CSV stream has one header row: one call per format, or "
          "--json or --sql",
          request->files[0], request->files[i]);
    }
  }
}
