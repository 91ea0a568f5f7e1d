// SPDX-License-Identifier: MIT
// The clock every program run of the tests sees unless a test says otherwise.
#pragma once

#include <stdint.h>

namespace quilltest {

inline const char kFrozenClock[] = "2026-03-15 12:00:00";
constexpr int64_t kFrozenSeconds = 1773576000;  // kFrozenClock in UTC

}  // namespace quilltest
