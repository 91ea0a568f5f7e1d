// SPDX-License-Identifier: MIT
// Captures what a piece of code writes to standard output (file descriptor 1,
// through stdio or not), byte for byte.
#pragma once

#include <functional>
#include <string>

namespace quilltest {

std::string captureStdout(const std::function<void()> &action);

// Sends file descriptor 1 to path for the rest of the process (death tests).
void redirectStdoutTo(const std::string &path);

}  // namespace quilltest
