/* SPDX-License-Identifier: MIT */
/* One file, dumped or checked. Each returns 0 when all is well, 1 otherwise
   (the reasons are printed). */
#ifndef QUILLDUMP_FILE_RUNS_H
#define QUILLDUMP_FILE_RUNS_H

#include "dataFormat.h"
#include "recordWriters.h"

/* Writes every whole record of path (a binary format) to standard output. */
int funcDumpFile(const char *path, const DataFormat *format, const RecordWriter *writer);

/* Prints every problem of path on standard output. */
int funcCheckFile(const char *path, const DataFormat *format);

#endif
