/* SPDX-License-Identifier: MIT */
/* The records of a binary file written out: CSV (a header row of the field
   names, then a row per record, RFC 4180 quoting), JSON Lines (an object
   per record) or SQL (a typed table keyed by the record's position and an
   INSERT per record, in one transaction). A time stamp is written as its seconds and, in the field
   named with UTC_SUFFIX, as ISO 8601 UTC; a date yyyymmdd as YYYY-MM-DD
   unless the stored forms are asked for. */
#ifndef QUILLDUMP_RECORD_WRITERS_H
#define QUILLDUMP_RECORD_WRITERS_H

#include <string>
#include <vector>

#include "dataFormat.h"

#define UTC_SUFFIX "Utc"

/* How the records of one file are written. */
struct RecordShape {
  const DataFormat *format;
  std::vector<bool> isoDate; /* by field: written as YYYY-MM-DD */
  const char *fileMember;    /* a file name each record carries first, or NULL */
};

/* Each appends its text to *out; a NULL step writes nothing. */
struct RecordWriter {
  void (*start)(std::string *out);
  /* Once for each format, before its first record; namedFiles: each
     record carries its file's name. */
  void (*header)(const DataFormat *format, bool namedFiles, std::string *out);
  /* position: the record's place in its file, from 0. */
  void (*record)(const RecordShape *shape, const unsigned char *record, long position, std::string *out);
  /* complete: every file was read, so what was written stands. */
  void (*finish)(bool complete, std::string *out);
  /* Several files of different formats fit in one stream. */
  bool mixesFormats;
};

extern const RecordWriter g_csvWriter;
extern const RecordWriter g_jsonWriter;
extern const RecordWriter g_sqlWriter;

#endif
