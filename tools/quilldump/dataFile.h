/* SPDX-License-Identifier: MIT */
/* A binary data file read in blocks of whole records, as its format's
   reading says (dataFormat.h): memory stays the same whatever the file's
   size, and no lock is held once a block is handed out. */
#ifndef QUILLDUMP_DATA_FILE_H
#define QUILLDUMP_DATA_FILE_H

#include <stddef.h>

#include "dataFormat.h"
#include "fileImage.h"
#include "runStatus.h"

/* The name that stands for standard input. */
#define STANDARD_INPUT_NAME "-"

/* Room for a block: 128 KiB, far above what one read call of a pipe gives,
   and few enough calls for a file of millions of records. */
enum { DATA_BLOCK_SIZE = 1 << 17 };

struct StructDataReader {
  const char *path;
  const DataFormat *format;
  int fd; /* -1 when closed */
  bool regular;
  bool ended;            /* the last byte was read */
  StructFileImage whole; /* READ_REWRITTEN: every byte, read under the lock */
  bool wholeGiven;
  size_t held;  /* bytes in block */
  size_t given; /* of them, handed out as records */
  unsigned char block[DATA_BLOCK_SIZE];
};

/* Opens path, a file of format, by its reading; says why on standard error
   and returns RUN_TROUBLE when it cannot be opened, locked or (rewritten in
   place) read. */
RunStatus funcOpenDataFile(const char *path, const DataFormat *format, StructDataReader *reader);

/* What is done with one record at position (from 0); false stops. */
typedef bool (*RecordVisit)(void *context, const unsigned char *record, long position);

/* Hands every whole record of the file to visit in file order, a block at
   a time, until visit returns false. *count: the records handed out.
   Returns RUN_TROUBLE when a read failed (said), else RUN_CLEAN. */
RunStatus funcVisitRecords(StructDataReader *reader, RecordVisit visit, void *context, long *count);

/* The bytes after the last whole record, once the end was reached. */
size_t funcTornBytes(const StructDataReader *reader);

/* The number of whole records of an opened regular file that is replaced
   whole (its size never changes). */
long funcRecordCount(const StructDataReader *reader);

/* Reads record recordNumber (from 0) of such a file into record; false,
   said, when it cannot be read. */
bool funcReadRecordAt(const StructDataReader *reader, long recordNumber, unsigned char *record);

void funcCloseDataFile(StructDataReader *reader);

/* Says "quilldump: PATH: reason" for errno on standard error. */
void funcReportFileError(const char *path);

#endif
