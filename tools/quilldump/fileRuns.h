/* SPDX-License-Identifier: MIT */
/* One file, dumped or checked, with the reasons of what is not well
   printed. */
#ifndef QUILLDUMP_FILE_RUNS_H
#define QUILLDUMP_FILE_RUNS_H

#include <vector>

#include "dataFormat.h"
#include "recordWriters.h"
#include "runStatus.h"

/* The records of every file of one call, written to standard output. */
struct DumpStream {
  const RecordWriter *writer;
  bool rawDates;                          /* dates as stored, yyyymmdd */
  bool nameFiles;                         /* each record carries its file's name (JSON) */
  std::vector<const DataFormat *> headed; /* formats whose header is written */
};

/* Writes the writer's start. */
void funcStartDump(DumpStream *stream);

/* Writes every whole record of path (a binary format) to standard output. */
RunStatus funcDumpFile(DumpStream *stream, const char *path, const DataFormat *format);

/* Writes the writer's end; complete when every file was read. */
void funcFinishDump(DumpStream *stream, bool complete);

/* Prints every problem of path on standard output. */
RunStatus funcCheckFile(const char *path, const DataFormat *format);

#endif
