// SPDX-License-Identifier: MIT
// crewroll's record blocks without the file and the output: blocks whose
// values all fit their columns, and blocks with values wider than their
// columns or control bytes, which take the general way.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "common/recordLayout.h"
#include "crewroll.h"

namespace {

using Record = std::vector<unsigned char>;

// Measures the formatting of single master records held in memory. Each record starts as zero
// bytes and is filled through the store helpers, which take offset and width from g_masterLayout,
// while the type of the listing column decides which helper is used. Text is cut at the field
// width and gets no terminator of its own, so a shorter text ends at the zeros already there. The
// timed loop then cycles through 4096 prepared records and formats them into one reused buffer.
void storeText(Record &record, int field, const char *text) {
  memcpy(record.data() + g_masterLayout[field].offset, text,
         std::min(strlen(text), static_cast<size_t>(g_masterLayout[field].width)));
}

void storeNumber(Record &record, int field, uint64_t bits) {
  funcStoreLittleEndian(record.data() + g_masterLayout[field].offset, bits, g_masterLayout[field].width);
}

void storeFloat(Record &record, int field, float value) {
  uint32_t bits;
  // Copies the bit pattern, since an assignment would convert the value: 2.0f has to be stored as
  // 0x40000000, not as 2.
  memcpy(&bits, &value, sizeof bits);
  storeNumber(record, field, bits);
}

// The master record of employee 100 + n; wide: with a control byte in its
// last name, integers and money wider than their columns.
Record masterRecord(int n, bool wide) {
  Record record(MASTER_RECORD_SIZE, 0);
  // Row i belongs to field i, so the rows must keep the order of the layout; the second entry is
  // the wide one. The escape \x1b ends where it should only because n is not a hexadecimal digit.
  const char *texts[][2] = {{"a", "a"},
                            {"", ""},
                            {"Surname", "Sur\x1bname"},
                            {"Q", "Q"},
                            {"Given", "Given"},
                            {"12 Main St", "12 Main St"},
                            {"Halifax", "Halifax"},
                            {"NS", "NS"},
                            {"B3H1A1", "B3H1A1"},
                            {"9025551234", "9025551234"},
                            {"19800131", "19800131"},
                            {"m", "m"},
                            {"s", "s"},
                            {"20100301", "20100301"},
                            {"1", "1"}};
  for (int field = 0; field < LISTING_COLUMN_COUNT; field++) {
    switch (g_listingColumns[field].type) {
      case 'c':
      case 's':
      case 'n':
      case 'd':
        if (field < static_cast<int>(sizeof texts / sizeof texts[0])) storeText(record, field, texts[field][wide]);
        break;
      case 'i':
        // The cast to 32 bits keeps the negative number from being sign-extended to 64:
        // -1234567890 is passed on as 3060399406.
        storeNumber(record, field, static_cast<uint32_t>(field == 1 ? 100 + n : (wide ? -1234567890 : 2)));
        break;
      case 'f': storeFloat(record, field, wide ? 123456792.0f : static_cast<float>(n % 100000) / 100.0f); break;
      // The time moves on by one only every 1000 records, so neighbours mostly share it.
      case 't': storeNumber(record, field, 1700000000 + static_cast<uint64_t>(n / 1000)); break;
    }
  }
  return record;
}

void RecordBlocks(benchmark::State &state) {
  funcLayOutRecordBlocks();
  std::vector<Record> records;
  for (int n = 0; n < 4096; n++) records.push_back(masterRecord(n, state.range(0) != 0));
  std::vector<char> out(RECORD_BLOCK_ROOM);
  int position = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    // The record number keeps rising while the records repeat: position 4096 formats record 0
    // again as number 4097. The returned lengths add up to the byte rate.
    bytes +=
        funcFormatRecordBlock(out.data(), position + 1, records[static_cast<size_t>(position) % records.size()].data());
    benchmark::DoNotOptimize(out.data());
    position++;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(RecordBlocks)->ArgName("wide")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
