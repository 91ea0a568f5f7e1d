// SPDX-License-Identifier: MIT
#include "stdoutCapture.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace quilltest {

// Runs a callback with file descriptor 1 pointed at a temporary file and returns the bytes that
// landed there. The descriptor is put back before the file is read, and also before an exception
// from the callback goes on. redirectStdoutTo switches the same descriptor but never restores it.
std::string captureStdout(const std::function<void()> &action) {
  // Text still waiting in the stdio buffer belongs to the old target and must leave before the
  // switch.
  fflush(stdout);
  FILE *capture = tmpfile();
  if (capture == nullptr) throw std::runtime_error("tmpfile failed");
  int saved = dup(1);
  dup2(fileno(capture), 1);
  auto restore = [&] {
    // Flushing comes first here too, or the last buffered bytes of the action would miss the
    // capture.
    fflush(stdout);
    dup2(saved, 1);
    close(saved);
  };
  try {
    action();
  } catch (...) {
    restore();
    fclose(capture);
    throw;
  }
  restore();
  std::string bytes;
  rewind(capture);
  char buffer[65536];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, capture)) > 0) bytes.append(buffer, count);
  fclose(capture);
  return bytes;
}

void redirectStdoutTo(const std::string &path) {
  fflush(stdout);
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  dup2(fd, 1);
  close(fd);
}

}  // namespace quilltest
