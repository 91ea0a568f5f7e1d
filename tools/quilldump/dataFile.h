/* SPDX-License-Identifier: MIT */
/* A data file read whole into memory, so that no lock is held while the
   records are written out and a read error is known before any record is
   judged: under a shared lock, which waits for a run that holds the file
   exclusively, or without one for a file that is only appended to and for
   a text input. */
#ifndef QUILLDUMP_DATA_FILE_H
#define QUILLDUMP_DATA_FILE_H

#include "dataFormat.h"
#include "fileImage.h"
#include "runStatus.h"

/* The name that stands for standard input. */
#define STANDARD_INPUT_NAME "-"

/* Reads every byte of path, a file of format, into image. Once it
   is read, whileLocked (when not NULL) runs while the lock is still held;
   the lock is let go before this returns. Returns RUN_CLEAN, or RUN_TROUBLE
   when the file could not be read (the reason is on standard error; the
   image is then no file's content). Ends the process when memory runs out. */
RunStatus funcLoadDataFile(const char *path, const DataFormat *format, StructFileImage *image,
                           void (*whileLocked)(const char *path));

#endif
