/* SPDX-License-Identifier: MIT */
/* A data file opened for reading under its shared lock, and its records read
   in large blocks. */
#ifndef QUILLDUMP_DATA_FILE_H
#define QUILLDUMP_DATA_FILE_H

#include <stdio.h>

/* Opens path for reading (binary) and locks it; on failure says why on
   standard error and returns NULL. */
FILE *funcOpenDataFile(const char *path);

typedef void (*RecordHandler)(const unsigned char *record, long recordNumber, void *context);

/* Calls handler for every whole record of file in order, numbered from 1.
   Returns the length of a trailing piece shorter than a record (0 when
   there is none), or -1 on a read error. */
long funcReadRecords(FILE *file, int recordSize, RecordHandler handler, void *context);

#endif
