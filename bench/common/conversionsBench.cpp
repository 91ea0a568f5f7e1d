// SPDX-License-Identifier: MIT
// The report's %W.2f and %d and the decimal parser of the edit programs: the
// suite's functions beside the standard conversions they stand for.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <string>
#include <vector>

#include "common/decimalValue.h"
#include "common/reportLine.h"

namespace {

// Compares ways of turning numbers into text and text into numbers by running interchangeable
// functions over the same data. Each benchmark body builds its inputs before the timed loop, then
// converts the whole set once per iteration, so the item count is iterations times set size. The
// function under test arrives as a pointer bound by BENCHMARK_CAPTURE, which gives the variants of
// a group the same loop and call overhead. DoNotOptimize keeps the compiler from dropping results
// that nothing else reads.
std::vector<float> wages() {
  std::vector<float> values;
  for (int cents = 0; cents < 1000000; cents += 7) values.push_back((float)cents / 100.0f);
  return values;
}

std::vector<std::string> decimalTexts() {
  std::vector<std::string> texts;
  for (int cents = 0; cents < 1000000; cents += 7)
    texts.push_back(std::to_string(cents / 100) + "." + std::to_string(cents % 100));
  return texts;
}

// std::to_chars has no field width, so the padding is done here: 7.0 at width 10 gives "7.00"
// after six spaces, and text wider than the field is appended whole, as printf does. The longest
// finite float takes 43 characters, so 64 bytes are enough.
void appendFixed2ToChars(ReportLine *line, float value, int width) {
  char text[64];
  const std::to_chars_result result =
      std::to_chars(text, text + sizeof text, (double)value, std::chars_format::fixed, 2);
  const int length = (int)(result.ptr - text);
  for (int i = length; i < width; i++) funcAppendChar(line, ' ');
  funcAppendBytes(line, text, (size_t)length);
}

double decimalValueFromChars(const char *text) {
  const char *end = text + strlen(text);
  double value;
  const std::from_chars_result result = std::from_chars(text, end, value, std::chars_format::fixed);
  // Both tests are needed: "1e5" in fixed format stops at the e without an error, and only the end
  // check sends it on to strtod, which also takes leading blanks and a plus sign.
  if (result.ec == std::errc() && result.ptr == end) return value;
  return strtod(text, NULL);
}

void appendIntSnprintf(ReportLine *line, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters and a terminator.
  char digits[24];
  funcAppendBytes(line, digits, (size_t)snprintf(digits, sizeof digits, "%lld", value));
}

using AppendFixed2 = void (*)(ReportLine *, float, int);
using AppendInt = void (*)(ReportLine *, long long);
using DecimalParse = double (*)(const char *);

void appendFixed2Snprintf(ReportLine *line, float value, int width) {
  char text[64];
  const int printed = snprintf(text, sizeof text, "%*.2f", width, (double)value);
  funcAppendBytes(line, text, (size_t)printed);
}

double decimalValueStrtod(const char *text) { return strtod(text, NULL); }

void Fixed2(benchmark::State &state, AppendFixed2 append) {
  const std::vector<float> values = wages();
  for (auto _ : state) {
    for (float value : values) {
      // Starting a line for every value is part of the measured time, equally for each variant.
      ReportLine line;
      funcStartLine(&line);
      append(&line, value, 10);
      benchmark::DoNotOptimize(line.length);
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)values.size());
}
BENCHMARK_CAPTURE(Fixed2, Suite, funcAppendFixed2);
BENCHMARK_CAPTURE(Fixed2, ToChars, appendFixed2ToChars);
BENCHMARK_CAPTURE(Fixed2, Snprintf, appendFixed2Snprintf);

// Record numbers and employee numbers of the reports, 1 to 7 digits (the
// suite's %d is std::to_chars).
void Int(benchmark::State &state, AppendInt append) {
  std::vector<long long> values;
  // Gives 15 values from 1 to 7174453, the only ones here above five digits; the next loop adds
  // 14286 values up to 99995.
  for (long long n = 1; n < 10000000; n = n * 3 + 1) values.push_back(n);
  for (int n = 0; n < 100000; n += 7) values.push_back(n);
  for (auto _ : state) {
    for (long long value : values) {
      ReportLine line;
      funcStartLine(&line);
      append(&line, value);
      benchmark::DoNotOptimize(line.length);
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)values.size());
}
BENCHMARK_CAPTURE(Int, Suite, funcAppendInt);
BENCHMARK_CAPTURE(Int, Snprintf, appendIntSnprintf);

void Decimal(benchmark::State &state, DecimalParse parse) {
  const std::vector<std::string> texts = decimalTexts();
  for (auto _ : state)
    for (const std::string &text : texts) benchmark::DoNotOptimize(parse(text.c_str()));
  state.SetItemsProcessed(state.iterations() * (int64_t)texts.size());
}
BENCHMARK_CAPTURE(Decimal, Suite, funcDecimalValue);
BENCHMARK_CAPTURE(Decimal, FromChars, decimalValueFromChars);
BENCHMARK_CAPTURE(Decimal, Strtod, decimalValueStrtod);

}  // namespace

BENCHMARK_MAIN();
