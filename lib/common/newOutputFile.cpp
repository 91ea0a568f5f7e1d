/* SPDX-License-Identifier: MIT */
#include "common/newOutputFile.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fatalEnd.h"
#include "common/fileLock.h"
#include "common/retryCalls.h"

/* The output being written, which a fatal end discards. */
static NewOutputFile *g_outputBeingWritten;

/* Its bytes start on their way to the disk every further 8 MiB, so the
   sync that completes the file finds little left to wait for (measured:
   smaller steps cost more calls, larger ones leave more to the sync). The
   sync still reports every error. */
enum { EARLY_WRITEBACK_STEP = 8 << 20 };
static int g_writebackFd = -1;
static off_t g_writebackFrom;
static size_t g_notWrittenBack;

/* The hidden file a signal removes before it ends the run; "" when none. */
static char g_hiddenOnSignal[256];

static const int g_endingSignals[] = {SIGTERM, SIGHUP, SIGINT};

/* Only what is safe in a signal handler: remove the hidden file, then end
   by the signal as the run would have without the handler. */
static void funcRemoveHiddenAndReraise(int signalNumber) {
  if (g_hiddenOnSignal[0] != '\0') unlink(g_hiddenOnSignal);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

/* Sets the hidden name the signals remove ("" for none). The handlers are
   installed for the signals that would end the run; an ignored one stays
   ignored. */
static void funcRemoveOnSignal(const char *hidden) {
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  snprintf(g_hiddenOnSignal, sizeof g_hiddenOnSignal, "%s", hidden);
  for (int signalNumber : g_endingSignals) {
    struct sigaction current;
    if (sigaction(signalNumber, NULL, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    if (hidden[0] == '\0' && current.sa_handler != funcRemoveHiddenAndReraise) continue;
    if (hidden[0] != '\0' && current.sa_handler != SIG_DFL) continue;
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = hidden[0] == '\0' ? SIG_DFL : funcRemoveHiddenAndReraise;
    sigaction(signalNumber, &action, NULL);
  }
  sigprocmask(SIG_SETMASK, &before, NULL);
}

static void funcDiscardOutputBeingWritten(void) {
  if (g_outputBeingWritten != NULL) funcDiscardNewOutput(g_outputBeingWritten);
}

size_t funcWriteNewOutput(int fd, const void *bytes, size_t size) {
  const size_t written = funcWriteAll(fd, bytes, size);
  if (fd != g_writebackFd || fd < 0) return written;
  g_notWrittenBack += written;
  if (g_notWrittenBack >= EARLY_WRITEBACK_STEP) {
    const int cause = errno;
    sync_file_range(fd, g_writebackFrom, (off_t)g_notWrittenBack, SYNC_FILE_RANGE_WRITE);
    errno = cause;
    g_writebackFrom += (off_t)g_notWrittenBack;
    g_notWrittenBack = 0;
  }
  return written;
}

/* The writes to fd (-1: none) start their writeback early from now on. */
static void funcWriteBackEarly(int fd) {
  g_writebackFd = fd;
  g_writebackFrom = 0;
  g_notWrittenBack = 0;
}

/* The folder part of name ("." for a bare name) into folder. */
static int funcFolderOf(const char *name, char *folder, size_t size) {
  const char *slash = strrchr(name, '/');
  const int length = slash == NULL ? -1 : (int)(slash - name);
  const int written =
      length < 0 ? snprintf(folder, size, ".") : snprintf(folder, size, "%.*s", length == 0 ? 1 : length, name);
  return written > 0 && (size_t)written < size;
}

/* The name without its folder. */
static const char *funcBaseName(const char *name) {
  const char *slash = strrchr(name, '/');
  return slash == NULL ? name : slash + 1;
}

/* The marker of the hidden names, which no user's file carries. */
#define HIDDEN_NAME_MARKER "quill-new"

/* Another name in the folder of name for the same file:
   ".NAME.quill-new.PID.N". */
static int funcHiddenName(const char *name, int serial, char *hidden, size_t size) {
  const int folderLength = (int)(funcBaseName(name) - name);
  const int written = snprintf(hidden, size, "%.*s.%s." HIDDEN_NAME_MARKER ".%d.%d", folderLength, name,
                               funcBaseName(name), (int)getpid(), serial);
  return written > 0 && (size_t)written < size;
}

/* 1 when entry is a hidden name of base: ".BASE.quill-new.digits.digits". */
static int funcIsHiddenNameOf(const char *entry, const char *base) {
  static const char marker[] = "." HIDDEN_NAME_MARKER ".";
  const size_t baseLength = strlen(base);
  if (entry[0] != '.' || strncmp(entry + 1, base, baseLength) != 0 ||
      strncmp(entry + 1 + baseLength, marker, sizeof marker - 1) != 0)
    return 0;
  const char *rest = entry + 1 + baseLength + sizeof marker - 1;
  for (int part = 0; part < 2; part++) {
    if (*rest < '0' || *rest > '9') return 0;
    while (*rest >= '0' && *rest <= '9') rest++;
    if (part == 0 && *rest++ != '.') return 0;
  }
  return *rest == '\0';
}

/* Removes the hidden files of name that no run writes any more: their
   writer held a lock on them until it ended. */
static void funcRemoveStaleHidden(const char *name) {
  char folder[256];
  if (!funcFolderOf(name, folder, sizeof folder)) return;
  DIR *dir = opendir(folder);
  if (dir == NULL) return; /* nothing can be removed either */
  const int folderFd = dirfd(dir);
  while (const dirent *entry = readdir(dir)) {
    if (!funcIsHiddenNameOf(entry->d_name, funcBaseName(name))) continue;
    const int fd = openat(folderFd, entry->d_name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue; /* not a file of ours */
    struct stat opened, named;
    if (funcLockOpenFile(fd, FILE_LOCK_EXCLUSIVE, entry->d_name, LOCK_NO_WAIT) == LOCK_TAKEN &&
        fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev)
      unlinkat(folderFd, entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

/* The name of open file fd under /proc, into path. */
static void funcProcPathOf(int fd, char *path, size_t size) { snprintf(path, size, "/proc/self/fd/%d", fd); }

/* An unnamed file in the folder of name, where one can be made and then
   named: without /proc (a chroot, a small container) it may not be, so the
   caller makes a hidden file instead (EOPNOTSUPP). */
static int funcOpenUnnamed(const char *name) {
  char folder[256];
  if (!funcFolderOf(name, folder, sizeof folder)) return -1;
  const int fd = open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  char path[64];
  funcProcPathOf(fd, path, sizeof path);
  if (access(path, F_OK) != 0) {
    close(fd);
    errno = EOPNOTSUPP;
    return -1;
  }
  return fd;
}

/* A hidden named file for file systems without unnamed files (or a
   process that could not name one). */
static int funcOpenHidden(NewOutputFile *output) {
  funcRemoveStaleHidden(output->name);
  for (int serial = 0; serial < 100; serial++) {
    if (!funcHiddenName(output->name, serial, output->tempName, sizeof output->tempName)) break;
    funcRemoveOnSignal(output->tempName);
    const int fd = open(output->tempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) funcRemoveOnSignal("");
      return fd;
    }
  }
  funcRemoveOnSignal("");
  output->tempName[0] = '\0';
  return -1;
}

/* Closes fd and removes the hidden name, keeping errno. */
static void funcDropNewFile(NewOutputFile *output, int fd) {
  const int cause = errno;
  if (fd >= 0) close(fd);
  if (output->tempName[0] != '\0') unlink(output->tempName);
  output->tempName[0] = '\0';
  funcRemoveOnSignal("");
  errno = cause;
}

static void funcEndWriting(NewOutputFile *output) {
  funcWriteBackEarly(-1);
  funcGiveBackWriterLock(output->name, output->writerLock);
  output->writerLock = -1;
  if (g_outputBeingWritten == output) g_outputBeingWritten = NULL;
}

int funcOpenNewOutput(NewOutputFile *output, const char *name) {
  output->stream = NULL;
  output->name = name;
  output->tempName[0] = '\0';
  output->namingFd = -1;
  static bool discardAtExit = false;
  /* An end by exit() elsewhere (the library's sort, say) discards it too. */
  if (!discardAtExit) discardAtExit = atexit(funcDiscardOutputBeingWritten) == 0;
  g_discardOutputBeingWritten = funcDiscardOutputBeingWritten;
  output->writerLock = funcTakeWriterLock(name, LOCK_SAY_WAITING);
  /* A folder where no lock file can be made holds no new file either. */
  if (output->writerLock < 0) return 0;
  g_outputBeingWritten = output;
  if (access(name, W_OK) != 0 && errno != ENOENT) {
    funcEndWriting(output);
    return 0;
  }
  int fd = funcOpenUnnamed(name);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) fd = funcOpenHidden(output);
  if (fd >= 0 && unlink(name) != 0 && errno != ENOENT) {
    funcDropNewFile(output, fd);
    fd = -1;
  }
  if (fd >= 0) {
    /* Fresh, so never taken: the lock tells later runs that a hidden file is in use. */
    funcLockOpenFile(fd, FILE_LOCK_EXCLUSIVE, name, LOCK_NO_WAIT);
    output->namingFd = dup(fd);
    output->stream = output->namingFd < 0 ? NULL : fdopen(fd, "wb");
    if (output->stream != NULL) funcWriteBackEarly(fd);
  }
  if (output->stream == NULL) {
    if (output->namingFd >= 0) close(output->namingFd);
    output->namingFd = -1;
    funcDropNewFile(output, fd);
    funcEndWriting(output);
    return 0;
  }
  return 1;
}

/* Links the unnamed file fd as name: by the descriptor itself where the
   process may (AT_EMPTY_PATH needs CAP_DAC_READ_SEARCH), else through /proc. */
static int funcLinkDescriptor(int fd, const char *name) {
  if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return -1;
  char path[64];
  funcProcPathOf(fd, path, sizeof path);
  return linkat(AT_FDCWD, path, AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

/* Gives an unnamed file its name, replacing a file another run gave it since. */
static int funcLinkUnnamed(NewOutputFile *output) {
  if (funcLinkDescriptor(output->namingFd, output->name) == 0) return 1;
  if (errno != EEXIST) return 0;
  funcRemoveStaleHidden(output->name);
  for (int serial = 0; serial < 100; serial++) {
    if (!funcHiddenName(output->name, serial, output->tempName, sizeof output->tempName)) break;
    funcRemoveOnSignal(output->tempName);
    if (funcLinkDescriptor(output->namingFd, output->tempName) == 0) return 1;
    if (errno != EEXIST) break;
  }
  funcRemoveOnSignal("");
  output->tempName[0] = '\0';
  return 0;
}

/* Gives the file its name, from the hidden one or as the unnamed file: 1
   when it has it. */
static int funcGiveName(NewOutputFile *output) {
  if (output->tempName[0] == '\0' && !funcLinkUnnamed(output)) return 0;
  return output->tempName[0] == '\0' || rename(output->tempName, output->name) == 0;
}

/* Makes the folder's new entry durable: 1 when it is. */
static int funcSyncFolderOf(const char *name) {
  char folder[256];
  if (!funcFolderOf(name, folder, sizeof folder)) return 0;
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int synced = fsync(fd) == 0 || errno == EINVAL; /* a folder that cannot be synced has nothing to sync */
  return close(fd) == 0 && synced;
}

void funcDiscardNewOutput(NewOutputFile *output) {
  if (output->stream != NULL) fclose(output->stream);
  output->stream = NULL;
  if (output->namingFd >= 0) close(output->namingFd);
  output->namingFd = -1;
  funcDropNewFile(output, -1);
  funcEndWriting(output);
}

int funcPublishNewOutput(NewOutputFile *output) {
  FILE *stream = output->stream;
  output->stream = NULL;
  const int written = fflush(stream) == 0 && !ferror(stream) && fsync(fileno(stream)) == 0;
  if (fclose(stream) != 0 || !written || !funcGiveName(output)) {
    funcDiscardNewOutput(output);
    return 0;
  }
  output->tempName[0] = '\0';
  funcRemoveOnSignal("");
  const int named = funcSyncFolderOf(output->name);
  const int closed = close(output->namingFd) == 0;
  output->namingFd = -1;
  if (!named || !closed) unlink(output->name); /* not durable: the name goes again */
  funcEndWriting(output);
  return named && closed;
}

void funcRemovePreviousOutput(const char *name) {
  const int lock = funcTakeWriterLock(name, LOCK_SAY_WAITING);
  /* Removed all the same without the lock: the old file is no output of this run. */
  unlink(name);
  funcGiveBackWriterLock(name, lock);
}
