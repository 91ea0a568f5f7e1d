/* SPDX-License-Identifier: MIT */
#include "commandLine.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "common/reportStream.h"

static const char USAGE[] =
    "Usage: quilldump [--csv | --json] [--check] [--format NAME] FILE...\n"
    "Writes the records of the suite's binary data files to standard output, as CSV\n"
    "(the default: a header row of the field names, then a row per record) or as\n"
    "JSON Lines (an object per record), or checks the files (--check: a line per\n"
    "problem, nothing when there is none). It reads editedPersonnelTrans.dat,\n"
    "transSK.dat, personnelMaster.dat, validTimeSheets.dat and invData.dat, and\n"
    "with --check also personnelTransactions.txt and timeSheets.txt. The format\n"
    "comes from the file's name. It writes no file.\n"
    "\n"
    "  --csv          CSV with RFC 4180 quoting (the default)\n"
    "  --json         JSON Lines\n"
    "  --check        check the files instead of writing their records\n"
    "  --format NAME  read every FILE as the file called NAME\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 all is well; 1 a problem, a torn last record or a file not\n"
    "read; 2 a usage error. See man quilldump.\n";

[[noreturn]] __attribute__((format(printf, 1, 2))) static void funcUsageError(const char *reason, ...) {
  va_list arguments;
  va_start(arguments, reason);
  fputs("quilldump: ", stderr);
  vfprintf(stderr, reason, arguments);
  va_end(arguments);
  fputs("\ntry 'quilldump --help'\n", stderr);
  exit(USAGE_STATUS);
}

[[noreturn]] static void funcPrintAndExit(const char *text) {
  fputs(text, stdout);
  funcExitReport(0);
}

static const DataFormat *funcFormatOf(const char *name) {
  const DataFormat *format = funcFindFormat(name);
  if (format == NULL)
    funcUsageError("no format is known by the name %s; the known ones: %s", name, funcKnownFormatNames());
  return format;
}

void funcReadCommandLine(int argc, char **argv, DumpRequest *request) {
  const RecordWriter *writer = NULL;
  const DataFormat *named = NULL;
  request->check = false;
  bool options = true;
  for (int i = 1; i < argc; i++) {
    const char *argument = argv[i];
    if (!options || argument[0] != '-' || argument[1] == '\0') {
      request->files.push_back(argv[i]);
    } else if (strcmp(argument, "--") == 0) {
      options = false;
    } else if (strcmp(argument, "--help") == 0) {
      funcPrintAndExit(USAGE);
    } else if (strcmp(argument, "--version") == 0) {
      funcPrintAndExit("quilldump (Quill) " QUILL_VERSION "\n");
    } else if (strcmp(argument, "--csv") == 0 || strcmp(argument, "--json") == 0) {
      const RecordWriter *chosen = argument[2] == 'c' ? &g_csvWriter : &g_jsonWriter;
      if (writer != NULL && writer != chosen) funcUsageError("--csv and --json exclude each other");
      writer = chosen;
    } else if (strcmp(argument, "--check") == 0) {
      request->check = true;
    } else if (strcmp(argument, "--format") == 0) {
      if (i + 1 == argc) funcUsageError("--format needs the name of a file format");
      named = funcFormatOf(argv[++i]);
    } else if (strncmp(argument, "--format=", 9) == 0) {
      named = funcFormatOf(argument + 9);
    } else {
      funcUsageError("unknown option %s", argument);
    }
  }
  if (request->files.empty()) funcUsageError("no FILE given");
  if (request->check && writer != NULL) funcUsageError("--check writes no records: it goes without --csv and --json");
  request->writer = writer != NULL ? writer : &g_csvWriter;
  for (const char *file : request->files) {
    const DataFormat *format = named;
    if (format == NULL) {
      const char *slash = strrchr(file, '/');
      const char *name = slash != NULL ? slash + 1 : file;
      format = funcFindFormat(name);
      if (format == NULL) {
        funcUsageError("%s: no format is known by the name %s; the known ones: %s (or give one with --format)", file,
                       name, funcKnownFormatNames());
      }
    }
    if (format->recordSize == 0 && !request->check) {
      funcUsageError("%s: a text input, which only --check reads", file);
    }
    request->formats.push_back(format);
  }
}
