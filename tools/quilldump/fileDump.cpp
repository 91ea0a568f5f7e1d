/* SPDX-License-Identifier: MIT */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "dataFile.h"
#include "fileRuns.h"
#include "problemReport.h"

struct DumpContext {
  const DataFormat *format;
  const RecordWriter *writer;
  long recordCount;
  std::string line; /* the text of one record, written with one call */
};

static void funcDumpRecord(const unsigned char *record, long recordNumber, void *context) {
  DumpContext *dump = (DumpContext *)context;
  dump->line.clear();
  dump->writer->record(dump->format, record, &dump->line);
  fwrite(dump->line.data(), 1, dump->line.size(), stdout);
  dump->recordCount = recordNumber;
}

int funcDumpFile(const char *path, const DataFormat *format, const RecordWriter *writer) {
  FILE *file = funcOpenDataFile(path);
  if (file == NULL) return 1;
  DumpContext context = {format, writer, 0, {}};
  if (writer->header != NULL) {
    writer->header(format, &context.line);
    fwrite(context.line.data(), 1, context.line.size(), stdout);
  }
  long rest = funcReadRecords(file, format->recordSize, funcDumpRecord, &context);
  int status = 0;
  if (rest < 0) {
    fprintf(stderr, "quilldump: %s: %s\n", path, strerror(errno));
    status = 1;
  } else if (rest > 0) {
    funcWarnProblem(path, context.recordCount + 1, TORN_RECORD_FIELD, TORN_RECORD_PROBLEM, rest, format->recordSize);
    status = 1;
  }
  fclose(file);
  return status;
}
