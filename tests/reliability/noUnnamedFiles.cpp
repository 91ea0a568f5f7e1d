// SPDX-License-Identifier: MIT
// Preloaded into a program, makes it meet a file system without unnamed
// files (NFS, FUSE): every open with O_TMPFILE fails with EOPNOTSUPP.
// It stands in for the C library's calls under their own names, those with
// 64-bit offsets too (the programs of a 32-bit build call open64 and
// openat64), so it sees them as the C library declares them.
#undef _FILE_OFFSET_BITS
#undef _TIME_BITS
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>

namespace {

// RTLD_NEXT finds the next definition after this library's in load order, so a wrapper below calls
// the real function and not itself.
template <typename Open> Open funcNext(const char *name) { return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name)); }

bool funcRefused(int flags) {
  // O_TMPFILE includes the O_DIRECTORY bit on Linux, so all its bits must match: testing for any
  // one would also refuse a plain open of a folder.
  if ((flags & O_TMPFILE) != O_TMPFILE) return false;
  errno = EOPNOTSUPP;
  return true;
}

// Callers pass a mode only with O_CREAT or O_TMPFILE; reading one otherwise is undefined, so 0
// stands in and the real call ignores it.
mode_t funcModeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// The C library's openat or openat64 (name), unless the flags are refused.
int funcOpenAtUnlessRefused(const char *name, int folder, const char *path, int flags, mode_t mode) {
  if (funcRefused(flags)) return -1;
  return funcNext<int (*)(int, const char *, int, ...)>(name)(folder, path, flags, mode);
}

}  // namespace

extern "C" {

int open(const char *path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = funcModeOf(flags, arguments);
  va_end(arguments);
  static const auto next = funcNext<int (*)(const char *, int, ...)>("open");
  return funcRefused(flags) ? -1 : next(path, flags, mode);
}

// A name of its own to the linker: large-file builds may call it instead of open.
int open64(const char *path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = funcModeOf(flags, arguments);
  va_end(arguments);
  static const auto next = funcNext<int (*)(const char *, int, ...)>("open64");
  return funcRefused(flags) ? -1 : next(path, flags, mode);
}

int openat(int folder, const char *path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = funcModeOf(flags, arguments);
  va_end(arguments);
  return funcOpenAtUnlessRefused("openat", folder, path, flags, mode);
}

int openat64(int folder, const char *path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = funcModeOf(flags, arguments);
  va_end(arguments);
  return funcOpenAtUnlessRefused("openat64", folder, path, flags, mode);
}

}  // extern "C"
