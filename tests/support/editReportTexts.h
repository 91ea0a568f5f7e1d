// SPDX-License-Identifier: MIT
// The lines that the edit programs (crewedit, hourscheck) print for every input line.
#pragma once

#include <string>

namespace quilltest {

inline std::string processing(int record, const std::string &line) {
  return "\nprocessing record (" + std::to_string(record) + ") : |" + line + "|\n";
}

}  // namespace quilltest
