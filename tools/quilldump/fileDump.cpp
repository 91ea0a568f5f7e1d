/* SPDX-License-Identifier: MIT */
#include <stdio.h>

#include <algorithm>
#include <string>

#include "dataFile.h"
#include "fileRuns.h"
#include "problemReport.h"

/* Writes out and empties text; false once standard output has failed. */
static bool funcWriteOut(std::string *text) {
  // A failed write sets the stream's error flag, which stays set, so ferror below also tells of
  // earlier failures.
  fwrite(text->data(), 1, text->size(), stdout);
  text->clear();
  return !ferror(stdout);
}

void funcStartDump(DumpStream *stream) {
  if (stream->writer->start == NULL) return;
  std::string text;
  stream->writer->start(&text);
  funcWriteOut(&text);
}

void funcFinishDump(DumpStream *stream, bool complete) {
  if (stream->writer->finish == NULL) return;
  std::string text;
  stream->writer->finish(complete, &text);
  funcWriteOut(&text);
}

// Settles once per file, by field index, which fields are written as ISO dates: those with a
// RULE_DATE rule, unless raw dates are asked for.
static RecordShape funcShapeOf(const DumpStream *stream, const char *path, const DataFormat *format) {
  RecordShape shape{format, std::vector<bool>((size_t)format->fieldCount), stream->nameFiles ? path : NULL};
  for (int i = 0; i < format->fieldCount; i++)
    shape.isoDate[(size_t)i] = !stream->rawDates && funcIsDateField(format, &format->layout[i]);
  return shape;
}

RunStatus funcDumpFile(DumpStream *stream, const char *path, const DataFormat *format) {
  static StructFileImage image;
  if (funcLoadDataFile(path, format, &image, NULL) != RUN_CLEAN) return RUN_TROUBLE;
  const RecordShape shape = funcShapeOf(stream, path, format);
  std::string text;
  const RecordWriter *writer = stream->writer;
  // Formats are compared by address, so two files of one format share a single header.
  if (writer->header != NULL &&
      std::find(stream->headed.begin(), stream->headed.end(), format) == stream->headed.end()) {
    writer->header(format, &text);
    stream->headed.push_back(format);
  }
  const size_t recordSize = (size_t)format->recordSize;
  long recordNumber = 0;
  size_t done = 0;
  for (; done + recordSize <= image.size; done += recordSize, recordNumber++) {
    writer->record(&shape, image.bytes + done, &text);
    if (!funcWriteOut(&text)) return RUN_TROUBLE;
  }
  // A file without a whole record never enters the loop, and its header would otherwise stay
  // unwritten in text.
  if (!funcWriteOut(&text)) return RUN_TROUBLE;
  if (done == image.size) return RUN_CLEAN;
  // The warning goes to standard error, which keeps it out of the records on standard output.
  funcWarnProblem(path, recordNumber + 1, TORN_RECORD_FIELD, TORN_RECORD_PROBLEM, (long)(image.size - done),
                  format->recordSize);
  // funcWarnProblem does not count, so the status has to carry the problem.
  return RUN_PROBLEMS;
}
