// SPDX-License-Identifier: MIT
// stockpad's start-up (load and sort of invData.dat) through the program's
// own functions; the sort trace goes to /dev/null. A save: stockpadSave.cpp.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "inventoryIndex.h"
#include "inventoryStore.h"

namespace {

// invData.dat of count records in random order, numbered 2, 4, ..., 2 * count,
// in a directory of its own.
std::string funcMakeInventoryFile(int count) {
  char dir[] = "/tmp/stockpad-bench-XXXXXX";
  if (mkdtemp(dir) == NULL) abort();
  std::string path = std::string(dir) + "/" INVENTORY_FILE_NAME;
  std::vector<int> numbers((size_t)count);
  for (int i = 0; i < count; i++) numbers[(size_t)i] = 2 * (i + 1);
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
  FILE *file = fopen(path.c_str(), "wb");
  unsigned char record[INV_RECORD_SIZE];
  for (int n : numbers) {
    memset(&invRec, 0, sizeof invRec);
    invRec.invNo = n;
    strcpy(invRec.description, "benchmark item");
    invRec.quantity = n % 97 + 1;
    invRec.cost = 1.25f;
    invRec.unit = 1;
    funcBuildRecord(record);
    fwrite(record, sizeof record, 1, file);
  }
  fclose(file);
  return path;
}

void funcRemoveInventoryFile(const std::string &path) {
  unlink(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

// The fresh index and the loaded, sorted file, as at start-up.
FILE *funcStartUp(const std::string &path) {
  free(g_arrInvNo);
  free(g_arrRecNo);
  if (!funcAllocIndex()) abort();
  FILE *file = fopen(path.c_str(), "ab+");
  if (file == NULL || funcLoadIMKeys(file) < 0) abort();
  funcSortIndex();
  return file;
}

int g_savedStdout = -1;

void funcTraceToDevNull() {
  fflush(stdout);
  g_savedStdout = dup(STDOUT_FILENO);
  int devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, STDOUT_FILENO);
  close(devNull);
}

void funcTraceToStdout() {
  fflush(stdout);
  dup2(g_savedStdout, STDOUT_FILENO);
  close(g_savedStdout);
}

void BM_LoadAndSort(benchmark::State &state) {
  const int count = (int)state.range(0);
  std::string path = funcMakeInventoryFile(count);
  funcTraceToDevNull();
  for (auto _ : state) fclose(funcStartUp(path));
  funcTraceToStdout();
  funcRemoveInventoryFile(path);
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_LoadAndSort)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
