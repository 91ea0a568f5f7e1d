/* SPDX-License-Identifier: MIT */
/* The record file of an edit program, appended to in large blocks: the
   report block's claim writer (reportBlock.h), which has every record in
   the file before a line that names it leaves. One file per process. */
#ifndef QUILL_RECORD_BLOCKS_H
#define QUILL_RECORD_BLOCKS_H

#include <stddef.h>

/* The records of recordSize bytes (1 to 1 MiB) go to fd from now on. */
void funcAttachRecordFile(int fd, size_t recordSize);

/* Hands record number recordNumber (recordSize bytes) to the file and
   claims it for the line about to be reported; call it where the record is
   written, before its valid-record line. Returns 1, or 0 once a record has
   failed to reach the file (this one or an earlier one: then
   funcEndAtFailedRecord). */
int funcAddRecord(const unsigned char *record, int recordNumber);

/* Writes the waiting records to the file. Returns 1 when they all reached
   it; otherwise 0, with the first record that did not reach it noted (and
   every later write refused). */
int funcFlushRecordBlock(void);

/* The first record that did not reach the file; 0 while none. */
int funcFirstFailedRecord(void);

/* Ends the run after a record failed to reach the file: the report is cut
   before the first line that names it, then the one fatal end with its
   write error (no output file, status 1). */
[[noreturn]] void funcEndAtFailedRecord(void);

#endif
