/* SPDX-License-Identifier: MIT */
#include "crewmerge.h"

#include <algorithm>
#include <utility>
#include <vector>

// Finds the position of an employee number in the master keys without scanning them. Numbers 100
// to 1000 use an array slot each, and the rest a binary search in a sorted vector. The index must
// be built before keys are added or searched: the array starts as zeros, which would read as
// position 0.
enum { FIRST_EMP_NO = 100, LAST_EMP_NO = 1000 };

/* The position of each employee number 100 to 1000, -1 for none. */
static int g_arrDirectIndex[LAST_EMP_NO - FIRST_EMP_NO + 1];

/* Any other number with its position, sorted by number. */
static std::vector<std::pair<int32_t, int>> g_otherNumbers;

static bool funcIsDirect(int32_t empNo) { return empNo >= FIRST_EMP_NO && empNo <= LAST_EMP_NO; }

static bool funcNumberBelow(const std::pair<int32_t, int> &entry, int32_t empNo) { return entry.first < empNo; }

void funcIndexMasterKeys(const int32_t *keys, int count) {
  std::fill(g_arrDirectIndex, g_arrDirectIndex + (LAST_EMP_NO - FIRST_EMP_NO + 1), -1);
  g_otherNumbers.clear();
  for (int i = 0; i < count; i++) {
    // A repeated number keeps its lowest position here too, as later ones find the slot taken.
    if (!funcIsDirect(keys[i]))
      g_otherNumbers.push_back(std::make_pair(keys[i], i));
    else if (g_arrDirectIndex[keys[i] - FIRST_EMP_NO] < 0)
      g_arrDirectIndex[keys[i] - FIRST_EMP_NO] = i;
  }
  /* Sorted by number and then position: the first of each number stays. */
  std::sort(g_otherNumbers.begin(), g_otherNumbers.end());
  g_otherNumbers.erase(std::unique(g_otherNumbers.begin(), g_otherNumbers.end(),
                                   [](const std::pair<int32_t, int> &a, const std::pair<int32_t, int> &b) {
                                     return a.first == b.first;
                                   }),
                       g_otherNumbers.end());
}

void funcIndexAddedKey(int32_t empNo, int position) {
  if (funcIsDirect(empNo)) {
    if (g_arrDirectIndex[empNo - FIRST_EMP_NO] < 0) g_arrDirectIndex[empNo - FIRST_EMP_NO] = position;
    return;
  }
  // Inserting at the lower bound keeps the vector sorted, which later searches rely on.
  auto at = std::lower_bound(g_otherNumbers.begin(), g_otherNumbers.end(), empNo, funcNumberBelow);
  if (at == g_otherNumbers.end() || at->first != empNo) g_otherNumbers.insert(at, std::make_pair(empNo, position));
}

int funcSearchMFKeys(int32_t empNo) {
  if (funcIsDirect(empNo)) return g_arrDirectIndex[empNo - FIRST_EMP_NO];
  auto at = std::lower_bound(g_otherNumbers.begin(), g_otherNumbers.end(), empNo, funcNumberBelow);
  // The bound may be a larger number: with 50 and 2000 held, 1500 stops at 2000 and gives -1.
  return at != g_otherNumbers.end() && at->first == empNo ? at->second : -1;
}
