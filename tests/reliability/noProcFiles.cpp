// SPDX-License-Identifier: MIT
// Preloaded into a program, makes it meet a system without /proc (a chroot,
// a small container): every path below /proc is missing.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

namespace {

template <typename Call> Call funcNext(const char *name) { return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name)); }

bool funcMissing(const char *path) {
  if (path == nullptr || strncmp(path, "/proc/", 6) != 0) return false;
  errno = ENOENT;
  return true;
}

}  // namespace

extern "C" {

int access(const char *path, int mode) {
  static const auto next = funcNext<int (*)(const char *, int)>("access");
  return funcMissing(path) ? -1 : next(path, mode);
}

int faccessat(int folder, const char *path, int mode, int flags) {
  static const auto next = funcNext<int (*)(int, const char *, int, int)>("faccessat");
  return funcMissing(path) ? -1 : next(folder, path, mode, flags);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) {
  static const auto next = funcNext<int (*)(int, const char *, int, const char *, int)>("linkat");
  return funcMissing(from) ? -1 : next(fromFolder, from, toFolder, to, flags);
}

}  // extern "C"
