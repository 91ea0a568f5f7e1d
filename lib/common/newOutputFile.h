/* SPDX-License-Identifier: MIT */
/* An output file that appears under its name only once it is complete: the
   old file is removed when the run opens its output, the records go to an
   unnamed file in the same folder (a hidden named one where the file system
   has no unnamed files), and the file gets its name when every record reached
   the disk. A run that fails or is killed leaves no file under the name. The
   run holds an exclusive lock on its new file until it ends. Header-only. */
#ifndef QUILL_NEW_OUTPUT_FILE_H
#define QUILL_NEW_OUTPUT_FILE_H

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileLock.h"

struct NewOutputFile {
  FILE *stream;       /* where the records go; NULL when not open */
  const char *name;   /* the name the file gets when it is complete */
  char tempName[256]; /* the hidden name of a named file, "" for an unnamed one */
};

/* The folder part of name ("." for a bare name) into folder. */
static inline int funcFolderOf(const char *name, char *folder, size_t size) {
  const char *slash = strrchr(name, '/');
  const int length = slash == NULL ? -1 : (int)(slash - name);
  const int written =
      length < 0 ? snprintf(folder, size, ".") : snprintf(folder, size, "%.*s", length == 0 ? 1 : length, name);
  return written > 0 && (size_t)written < size;
}

/* Another name in the folder of name for the same file: ".NAME.PID.N". */
static inline int funcHiddenName(const char *name, int serial, char *hidden, size_t size) {
  const char *slash = strrchr(name, '/');
  const int folderLength = slash == NULL ? 0 : (int)(slash - name) + 1;
  const int written =
      snprintf(hidden, size, "%.*s.%s.%d.%d", folderLength, name, name + folderLength, (int)getpid(), serial);
  return written > 0 && (size_t)written < size;
}

static inline int funcOpenUnnamed(const char *name) {
  char folder[256];
  if (!funcFolderOf(name, folder, sizeof folder)) return -1;
  return open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

/* A hidden named file for file systems without unnamed files. */
static inline int funcOpenHidden(NewOutputFile *output) {
  for (int serial = 0; serial < 100; serial++) {
    if (!funcHiddenName(output->name, serial, output->tempName, sizeof output->tempName)) break;
    const int fd = open(output->tempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  output->tempName[0] = '\0';
  return -1;
}

/* Opens the new output for name, removing the old file. Fails, leaving the
   old file as it is, when that file may not be written. Returns 1 when
   output->stream is open for writing, 0 otherwise (errno tells why). */
static inline int funcOpenNewOutput(NewOutputFile *output, const char *name) {
  output->stream = NULL;
  output->name = name;
  output->tempName[0] = '\0';
  if (access(name, W_OK) != 0 && errno != ENOENT) return 0;
  int fd = funcOpenUnnamed(name);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) fd = funcOpenHidden(output);
  if (fd < 0) return 0;
  if (unlink(name) != 0 && errno != ENOENT) {
    const int cause = errno;
    close(fd);
    if (output->tempName[0] != '\0') unlink(output->tempName);
    errno = cause;
    return 0;
  }
  funcLockOpenFile(fd, FILE_LOCK_EXCLUSIVE, name, LOCK_WAIT_SILENT);
  output->stream = fdopen(fd, "wb");
  if (output->stream == NULL) {
    close(fd);
    if (output->tempName[0] != '\0') unlink(output->tempName);
    return 0;
  }
  return 1;
}

/* Gives an unnamed file its name, replacing a file another run gave it since. */
static inline int funcLinkUnnamed(NewOutputFile *output) {
  char path[64];
  snprintf(path, sizeof path, "/proc/self/fd/%d", fileno(output->stream));
  if (linkat(AT_FDCWD, path, AT_FDCWD, output->name, AT_SYMLINK_FOLLOW) == 0) return 1;
  if (errno != EEXIST) return 0;
  for (int serial = 0; serial < 100; serial++) {
    if (!funcHiddenName(output->name, serial, output->tempName, sizeof output->tempName)) break;
    if (linkat(AT_FDCWD, path, AT_FDCWD, output->tempName, AT_SYMLINK_FOLLOW) == 0) return 1;
    if (errno != EEXIST) break;
  }
  output->tempName[0] = '\0';
  return 0;
}

/* Makes the folder's new entry durable. */
static inline void funcSyncFolderOf(const char *name) {
  char folder[256];
  if (!funcFolderOf(name, folder, sizeof folder)) return;
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

/* Removes what the run wrote; the name stays free. */
static inline void funcDiscardNewOutput(NewOutputFile *output) {
  if (output->stream == NULL) return;
  fclose(output->stream);
  output->stream = NULL;
  if (output->tempName[0] != '\0') unlink(output->tempName);
  output->tempName[0] = '\0';
}

/* Writes out what waits in the stream, brings the file to the disk, gives it
   its name and closes it. Returns 1 when the file is complete under its
   name; on any failure the new file is discarded and 0 returned. */
static inline int funcPublishNewOutput(NewOutputFile *output) {
  if (fflush(output->stream) != 0 || ferror(output->stream) || fsync(fileno(output->stream)) != 0) {
    funcDiscardNewOutput(output);
    return 0;
  }
  const int named = output->tempName[0] == '\0' ? funcLinkUnnamed(output) : 1;
  if (!named || (output->tempName[0] != '\0' && rename(output->tempName, output->name) != 0)) {
    funcDiscardNewOutput(output);
    return 0;
  }
  output->tempName[0] = '\0';
  funcSyncFolderOf(output->name);
  const int closed = fclose(output->stream) == 0;
  output->stream = NULL;
  return closed;
}

#endif
