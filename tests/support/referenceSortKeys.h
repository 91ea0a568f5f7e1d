// SPDX-License-Identifier: MIT
// The plain bubble-sort key sort, same calling form as funcSortKeys.
#pragma once

int funcReferenceSortKeys(int numElements, int keyCount, const char *const typeNames[], int numArrays, ...);
