// SPDX-License-Identifier: MIT
#include "scratchRun.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/fatalEnd.h"

namespace {

std::vector<FILE *> g_openedFiles;  // by the run in progress

using FopenFunction = FILE *(*)(const char *, const char *);
using FcloseFunction = int (*)(FILE *);

FopenFunction funcRealFopen() {
  static FopenFunction real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, "fopen"));
  return real;
}

FcloseFunction funcRealFclose() {
  static FcloseFunction real = reinterpret_cast<FcloseFunction>(dlsym(RTLD_NEXT, "fclose"));
  return real;
}

void funcRemoveScratchDir();

// Kept until the exit handlers have run: the directory is removed by one.
const std::string &funcScratchDir() {
  static const std::string *dir = [] {
    const char *base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quill-fuzz-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) abort();
    atexit(funcRemoveScratchDir);
    return new std::string(buffer.data());
  }();
  return *dir;
}

void funcRemoveScratchDir() {
  const std::string &dir = funcScratchDir();
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *entry = readdir(d))
      if (entry->d_name[0] != '.') unlink((dir + "/" + entry->d_name).c_str());
    closedir(d);
  }
  rmdir(dir.c_str());
}

std::string funcScratchPath(const char *name) { return funcScratchDir() + "/" + name; }

// A run that ends on a fatal error comes back here with its status.
jmp_buf g_runEnd;
int g_runEndStatus;

void funcReturnFromRun(int status) {
  g_runEndStatus = status;
  longjmp(g_runEnd, 1);
}

}  // namespace

// The programs keep files and key arrays until the process ends, which a
// fuzz target reaches only after millions of runs: fopen and fclose are
// tracked here so that the files are closed after each input, and the
// arrays are not leak reports.
extern "C" FILE *fopen(const char *path, const char *mode) {
  FILE *file = funcRealFopen()(path, mode);
  if (file != nullptr) g_openedFiles.push_back(file);
  return file;
}

extern "C" int fclose(FILE *file) {
  for (size_t i = 0; i < g_openedFiles.size(); i++) {
    if (g_openedFiles[i] == file) {
      g_openedFiles.erase(g_openedFiles.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  return funcRealFclose()(file);
}

extern "C" int __lsan_is_turned_off() { return 1; }

void funcWriteScratchFile(const char *name, const std::string &bytes) {
  std::ofstream out(funcScratchPath(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) abort();
}

void funcRemoveScratchFile(const char *name) { unlink(funcScratchPath(name).c_str()); }

std::string funcReadScratchFile(const char *name) {
  std::ifstream in(funcScratchPath(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

int funcRunInScratchDir(int (*run)(void)) {
  static FILE *report = freopen("/dev/null", "w", stdout);
  if (report == nullptr) abort();
  const int home = open(".", O_RDONLY | O_DIRECTORY);
  if (home < 0 || chdir(funcScratchDir().c_str()) != 0) abort();
  g_openedFiles.clear();
  g_fatalEndFinalStep = funcReturnFromRun;
  int status;
  if (setjmp(g_runEnd) == 0)
    status = run();
  else
    status = g_runEndStatus;
  fflush(stdout);
  std::vector<FILE *> left;
  left.swap(g_openedFiles);
  for (FILE *file : left) funcRealFclose()(file);
  if (fchdir(home) != 0) abort();
  close(home);
  return status;
}
