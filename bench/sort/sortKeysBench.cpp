// SPDX-License-Identifier: MIT
// funcSortKeys on personnel-shaped keys ("char", "int", "int", two keys),
// its trace sent to /dev/null.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "personnelKeys.h"
#include "quill.h"

namespace {

// Sorts count keys with employee numbers from lowest to highest, as a copy
// of the same keys each time.
void funcRunSortBenchmark(benchmark::State &state, int lowest, int highest) {
  const int count = static_cast<int>(state.range(0));
  const PersonnelKeys original = funcMakePersonnelKeys(count, lowest, highest);
  const char *const typeNames[] = {"char", "int", "int"};

  fflush(stdout);
  int savedStdout = dup(1);
  int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, 1);
  for (auto _ : state) {
    state.PauseTiming();
    PersonnelKeys keys = original;
    state.ResumeTiming();
    funcSortKeys(count, 2, typeNames, 3, keys.codes.data(), keys.employeeNumbers.data(), keys.positions.data());
    fflush(stdout);
  }
  dup2(savedStdout, 1);
  close(savedStdout);
  close(devNull);
  state.SetItemsProcessed(state.iterations() * count);
}

// Employee numbers over a wide range.
void BM_SortPersonnelKeys(benchmark::State &state) { funcRunSortBenchmark(state, 100000, 999999); }

// A batch of 901 employees, as the suite's data has them: keys counted into place.
void BM_SortBatchKeys(benchmark::State &state) { funcRunSortBenchmark(state, 100, 1000); }

BENCHMARK(BM_SortPersonnelKeys)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBatchKeys)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
