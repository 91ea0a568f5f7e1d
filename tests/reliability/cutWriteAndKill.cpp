// SPDX-License-Identifier: MIT
// Preloaded into a program, plays a SIGKILL that stops a write at a page
// boundary, as the kernel stops one between the pages it copies: the Nth
// pwrite of the run (QUILL_CUT_PWRITE=N, from 1) writes only its bytes
// before the first page boundary inside it (none when it spans none), and
// the process then kills itself. Every other pwrite is left alone. It
// stands in for pwrite and pwrite64 under their own names, so it sees them
// as the C library declares them.
#undef _FILE_OFFSET_BITS
#undef _TIME_BITS
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

long g_calls = 0;

template <typename Offset>
ssize_t funcCutOrWrite(ssize_t (*next)(int, const void *, size_t, Offset), int fd, const void *bytes, size_t size,
                       Offset at) {
  const char *cutAt = getenv("QUILL_CUT_PWRITE");
  if (cutAt == nullptr || ++g_calls != atol(cutAt)) return next(fd, bytes, size, at);
  const Offset page = sysconf(_SC_PAGESIZE);
  const Offset boundary = (at / page + 1) * page;
  if (boundary < at + static_cast<Offset>(size)) next(fd, bytes, static_cast<size_t>(boundary - at), at);
  kill(getpid(), SIGKILL);
  return -1;
}

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void *bytes, size_t size, off_t at) {
  static const auto next = reinterpret_cast<ssize_t (*)(int, const void *, size_t, off_t)>(dlsym(RTLD_NEXT, "pwrite"));
  return funcCutOrWrite(next, fd, bytes, size, at);
}

ssize_t pwrite64(int fd, const void *bytes, size_t size, off64_t at) {
  static const auto next =
      reinterpret_cast<ssize_t (*)(int, const void *, size_t, off64_t)>(dlsym(RTLD_NEXT, "pwrite64"));
  return funcCutOrWrite(next, fd, bytes, size, at);
}

}  // extern "C"
