/* SPDX-License-Identifier: MIT */
#include <stdio.h>

#include <algorithm>
#include <string>

#include "dataFile.h"
#include "fileRuns.h"
#include "problemReport.h"

/* Writes out and empties text; false once standard output has failed. */
static bool funcWriteOut(std::string *text) {
  // The result of fwrite needs no test: the stream's error flag stays set, so ferror also tells of
  // an earlier failure. As stdout may buffer, an error can show only at a later write.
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

// Settles once per file which fields are shown as ISO dates, so the rules are not searched for
// each record. The shape keeps the path pointer, not a copy.
static RecordShape funcShapeOf(const DumpStream *stream, const char *path, const DataFormat *format) {
  RecordShape shape{format, std::vector<bool>((size_t)format->fieldCount), stream->nameFiles ? path : NULL};
  for (int i = 0; i < format->fieldCount; i++)
    shape.isoDate[(size_t)i] = !stream->rawDates && funcIsDateField(format, &format->layout[i]);
  return shape;
}

// text lives as long as the file's dump, so its buffer can serve one record after another.
struct RecordDump {
  const RecordWriter *writer;
  const RecordShape *shape;
  std::string text;
};

/* Writes one record out; false once standard output has failed. */
static bool funcVisitToDump(void *context, const unsigned char *record, long position) {
  RecordDump *dump = (RecordDump *)context;
  dump->writer->record(dump->shape, record, position, &dump->text);
  return funcWriteOut(&dump->text);
}

/* Writes the records of the reader's file. */
static RunStatus funcDumpRecords(DumpStream *stream, const RecordShape *shape, StructDataReader *reader) {
  RecordDump dump{stream->writer, shape, {}};
  long count;
  // A visit that stops early still returns RUN_CLEAN, so ferror is what tells a failed output from
  // a finished file. Past this test the end was reached, and the torn bytes can be relied on.
  if (funcVisitRecords(reader, funcVisitToDump, &dump, &count) != RUN_CLEAN || ferror(stdout)) return RUN_TROUBLE;
  const size_t torn = funcTornBytes(reader);
  if (torn == 0) return RUN_CLEAN;
  funcWarnProblem(reader->path, count + 1, TORN_RECORD_FIELD, TORN_RECORD_PROBLEM, (long)torn,
                  shape->format->recordSize);
  return RUN_PROBLEMS;
}

RunStatus funcDumpFile(DumpStream *stream, const char *path, const DataFormat *format) {
  static StructDataReader reader;
  if (funcOpenDataFile(path, format, &reader) != RUN_CLEAN) return RUN_TROUBLE;
  const RecordShape shape = funcShapeOf(stream, path, format);
  const RecordWriter *writer = stream->writer;
  // Comes after the opening, so a file that cannot be opened leaves no header behind. Formats are
  // compared by address, which works because each is a single table.
  if (writer->header != NULL &&
      std::find(stream->headed.begin(), stream->headed.end(), format) == stream->headed.end()) {
    std::string text;
    writer->header(format, stream->nameFiles, &text);
    stream->headed.push_back(format);
    // The result can be dropped, as funcDumpRecords tests ferror even for a file without records.
    funcWriteOut(&text);
  }
  const RunStatus status = funcDumpRecords(stream, &shape, &reader);
  funcCloseDataFile(&reader);
  return status;
}
