/* SPDX-License-Identifier: MIT */
/* quilldump's command line: quilldump [--csv | --json | --sql] [--raw]
   [--check] [--format NAME] FILE... */
#ifndef QUILLDUMP_COMMAND_LINE_H
#define QUILLDUMP_COMMAND_LINE_H

#include <vector>

#include "dataFormat.h"
#include "recordWriters.h"

struct DumpRequest {
  const RecordWriter *writer;
  bool check;
  bool rawDates;
  std::vector<const char *> files;
  std::vector<const DataFormat *> formats; /* of each file */
};

/* Reads the command line into request. --help and --version print their
   text and end the process with 0; a usage error prints its reason and the
   hint on standard error and ends it with RUN_TROUBLE. */
void funcReadCommandLine(int argc, char **argv, DumpRequest *request);

#endif
