/* SPDX-License-Identifier: MIT */
/* An output file that appears under its name only once it is complete. The
   run takes the writer's lock of the name (fileLock.h), so a reader that
   opens the name waits for it; removes the old file; writes into an unnamed
   file in the same folder (a hidden ".NAME.PID.N" where the file system has
   no unnamed files, removed again on SIGTERM, SIGHUP and SIGINT); and names
   it once every record reached the disk and the file is closed. A run that
   fails or is killed leaves no file under the name, and a fatal end
   (fatalEnd.h) discards the output being written. Hidden files that a
   killed run left are removed by the next run of the same output. */
#ifndef QUILL_NEW_OUTPUT_FILE_H
#define QUILL_NEW_OUTPUT_FILE_H

#include <stddef.h>
#include <stdio.h>

struct NewOutputFile {
  FILE *stream;       /* where the records go; NULL when not open */
  const char *name;   /* the name the file gets when it is complete */
  char tempName[256]; /* the hidden name while the file has one, else "" */
  int namingFd;       /* the file, kept open to name it after the stream is closed */
  int writerLock;     /* the writer's lock of name, -1 when not held */
};

/* Opens the new output for name and removes the old file. Fails, leaving the
   old file as it is, when that file may not be written. Returns 1 when
   output->stream is open for writing, 0 otherwise (errno tells why). */
int funcOpenNewOutput(NewOutputFile *output, const char *name);

/* Writes size bytes to fd (retryCalls.h); those to the new output being
   written start on their way to the disk as they grow. Returns the bytes
   written, errno telling why they are fewer. */
size_t funcWriteNewOutput(int fd, const void *bytes, size_t size);

/* Writes out what waits in the stream, brings the file to the disk, closes
   it and only then gives it its name. Returns 1 when the file is complete
   under its name; on any failure, also one after the naming, nothing is
   left under the name and 0 is returned. */
int funcPublishNewOutput(NewOutputFile *output);

/* Removes what the run wrote; the name stays free. */
void funcDiscardNewOutput(NewOutputFile *output);

/* For a run that cannot produce the output name at all (its input is
   missing, say): removes the previous one, so that no later program takes
   it for this run's. */
void funcRemovePreviousOutput(const char *name);

#endif
