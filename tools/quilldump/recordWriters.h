/* SPDX-License-Identifier: MIT */
/* The records of a binary file written out: CSV (a header row of the field
   names, then a row per record, RFC 4180 quoting) or JSON Lines (an object
   per record). A time stamp is written as its seconds and, in the field
   named with UTC_SUFFIX, as ISO 8601 UTC. */
#ifndef QUILLDUMP_RECORD_WRITERS_H
#define QUILLDUMP_RECORD_WRITERS_H

#include <string>

#include "dataFormat.h"

#define UTC_SUFFIX "Utc"

/* Each appends its text to *out. */
struct RecordWriter {
  void (*header)(const DataFormat *format, std::string *out); /* NULL when there is none */
  void (*record)(const DataFormat *format, const unsigned char *record, std::string *out);
};

extern const RecordWriter g_csvWriter;
extern const RecordWriter g_jsonWriter;

#endif
