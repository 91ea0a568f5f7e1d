/* SPDX-License-Identifier: MIT */
/* A data file read whole into memory, so that no lock is held while the
   records are written out: under a shared lock, which waits for a run that
   holds the file exclusively, or without one for a file that is only
   appended to. */
#ifndef QUILLDUMP_DATA_FILE_H
#define QUILLDUMP_DATA_FILE_H

#include <stdio.h>

#include "dataFormat.h"
#include "fileImage.h"
#include "runStatus.h"

/* The name that stands for standard input. */
#define STANDARD_INPUT_NAME "-"

/* Opens path for reading ("-": standard input); on failure says why on
   standard error and returns NULL. */
FILE *funcOpenInput(const char *path);

/* Closes what funcOpenInput opened. */
void funcCloseInput(FILE *file);

/* Reads every byte of path, a binary file of format, into image. Once it
   is read, whileLocked (when not NULL) runs while the lock is still held;
   the lock is let go before this returns. Returns RUN_CLEAN, or RUN_TROUBLE
   when the file could not be read (the reason is on standard error; the
   image is then no file's content). Ends the process when memory runs out. */
RunStatus funcLoadDataFile(const char *path, const DataFormat *format, StructFileImage *image,
                           void (*whileLocked)(const char *path));

/* Says on standard error that path could not be read, with errno's reason. */
void funcReportReadError(const char *path);

#endif
