// SPDX-License-Identifier: MIT
// The plain bubble-sort key sort, same calling form as funcSortKeys.
#pragma once

namespace quilltest {

int funcReferenceSortKeys(int numElements, int keyCount, const char *const typeNames[], int numArrays, ...);

}  // namespace quilltest
