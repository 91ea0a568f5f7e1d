// SPDX-License-Identifier: MIT
// Calls a key sort of the funcSortKeys form with arrays chosen at run time.
#pragma once

#include <stdexcept>
#include <vector>

namespace quilltest {

using SortKeysFunction = int (*)(int, int, const char *const[], int, ...);

// Calling a variadic function needs the number of arguments fixed at compile time, so the switch
// holds one written-out call per array count. The pointers go through the variadic part as void *,
// and numArrays is taken from a.size(), so the two agree.
inline int funcCallSortKeys(SortKeysFunction sort, int numElements, int keyCount,
                            const std::vector<const char *> &typeNames, const std::vector<void *> &a) {
  const char *const *names = typeNames.data();
  int count = static_cast<int>(a.size());
  // With no arrays, or with seven or more, no case matches and control reaches the throw.
  switch (a.size()) {
    case 1: return sort(numElements, keyCount, names, count, a[0]);
    case 2: return sort(numElements, keyCount, names, count, a[0], a[1]);
    case 3: return sort(numElements, keyCount, names, count, a[0], a[1], a[2]);
    case 4: return sort(numElements, keyCount, names, count, a[0], a[1], a[2], a[3]);
    case 5: return sort(numElements, keyCount, names, count, a[0], a[1], a[2], a[3], a[4]);
    case 6: return sort(numElements, keyCount, names, count, a[0], a[1], a[2], a[3], a[4], a[5]);
  }
  throw std::invalid_argument("funcCallSortKeys takes 1 to 6 arrays");
}

}  // namespace quilltest
