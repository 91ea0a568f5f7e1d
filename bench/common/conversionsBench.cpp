// The report's %W.2f and the decimal parser of the edit programs: the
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
  if (result.ec == std::errc() && result.ptr == end) return value;
  return strtod(text, NULL);
}

void Fixed2Suite(benchmark::State &state) {
  const std::vector<float> values = wages();
  for (auto _ : state) {
    for (float value : values) {
      ReportLine line;
      funcStartLine(&line);
      funcAppendFixed2(&line, value, 10);
      benchmark::DoNotOptimize(line.length);
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)values.size());
}
BENCHMARK(Fixed2Suite);

void Fixed2ToChars(benchmark::State &state) {
  const std::vector<float> values = wages();
  for (auto _ : state) {
    for (float value : values) {
      ReportLine line;
      funcStartLine(&line);
      appendFixed2ToChars(&line, value, 10);
      benchmark::DoNotOptimize(line.length);
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)values.size());
}
BENCHMARK(Fixed2ToChars);

void Fixed2Snprintf(benchmark::State &state) {
  const std::vector<float> values = wages();
  for (auto _ : state) {
    for (float value : values) {
      char text[64];
      benchmark::DoNotOptimize(snprintf(text, sizeof text, "%*.2f", 10, (double)value));
    }
  }
  state.SetItemsProcessed(state.iterations() * (int64_t)values.size());
}
BENCHMARK(Fixed2Snprintf);

void DecimalSuite(benchmark::State &state) {
  const std::vector<std::string> texts = decimalTexts();
  for (auto _ : state)
    for (const std::string &text : texts) benchmark::DoNotOptimize(funcDecimalValue(text.c_str()));
  state.SetItemsProcessed(state.iterations() * (int64_t)texts.size());
}
BENCHMARK(DecimalSuite);

void DecimalFromChars(benchmark::State &state) {
  const std::vector<std::string> texts = decimalTexts();
  for (auto _ : state)
    for (const std::string &text : texts) benchmark::DoNotOptimize(decimalValueFromChars(text.c_str()));
  state.SetItemsProcessed(state.iterations() * (int64_t)texts.size());
}
BENCHMARK(DecimalFromChars);

void DecimalStrtod(benchmark::State &state) {
  const std::vector<std::string> texts = decimalTexts();
  for (auto _ : state)
    for (const std::string &text : texts) benchmark::DoNotOptimize(strtod(text.c_str(), NULL));
  state.SetItemsProcessed(state.iterations() * (int64_t)texts.size());
}
BENCHMARK(DecimalStrtod);

}  // namespace

BENCHMARK_MAIN();
