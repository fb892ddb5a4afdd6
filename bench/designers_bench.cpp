// The screen designer following one keystroke on a full 24 x 80 screen with 80 fields: a mark typed
// in the first row (every field takes its place again) beside one typed in the last row and beside a
// plain letter, each against the same copied field table; and the letter's re-placing of every
// field beside the same work done by asking each mark's row and column on its own.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_ratio.h"
#include "designers/screen_text.h"

namespace {

constexpr int kRows = 24, kColumns = 80, kFieldsPerRow = 4;

struct FullScreen {
  std::string text;
  ScreenFieldTable fields;
  FullScreen() {
    for (int row = 1; row <= kRows; ++row) {
      std::string line(kColumns, 'x');
      for (int n = 0; n < kFieldsPerRow && fields.size() < kScreenFieldLimit; ++n) {
        const int column = 5 + n * 20;
        line[static_cast<size_t>(column - 1)] = kFieldMark;
        ScreenFieldDesc field;
        field.row = static_cast<uint16_t>(row);
        field.column = static_cast<uint16_t>(column);
        FieldWidthsSet(field, 'A', 10);
        fields.push_back(field);
      }
      text += line;
      if (row < kRows) text += "\r\n";
    }
  }
};

void Typed(benchmark::State& state, size_t at, char typed) {
  const FullScreen screen;
  std::string changed = screen.text;
  changed.insert(at, 1, typed);
  for (auto _ : state) {
    ScreenFieldTable fields = screen.fields;
    benchmark::DoNotOptimize(LayoutTextChange(screen.text, changed, fields));
    benchmark::DoNotOptimize(fields.data());
  }
}

void MarkInFirstRow(benchmark::State& state) { Typed(state, 2, kFieldMark); }
void MarkInLastRow(benchmark::State& state) { Typed(state, FullScreen().text.size() - 2, kFieldMark); }
void LetterInFirstRow(benchmark::State& state) { Typed(state, 2, 'a'); }

// The same result for a typed letter, each field's place counted from the start of the text.
void LetterInFirstRowEachMarkOnItsOwn(benchmark::State& state) {
  const FullScreen screen;
  std::string changed = screen.text;
  changed.insert(2, 1, 'a');
  for (auto _ : state) {
    ScreenFieldTable fields = screen.fields;
    size_t mark = 0;
    for (ScreenFieldDesc& field : fields) {
      mark = changed.find(kFieldMark, mark);
      LayoutRowColumn(changed, mark++, field.row, field.column);
    }
    benchmark::DoNotOptimize(fields.data());
  }
}

BENCHMARK(MarkInFirstRow);
BENCHMARK(MarkInLastRow);
BENCHMARK(LetterInFirstRow);
BENCHMARK(LetterInFirstRowEachMarkOnItsOwn);
KESTRION_BENCH_RATIO("keystroke on a full 24 x 80 screen: all 80 fields re-placed in one pass vs each mark on its own",
                     "LetterInFirstRow", "LetterInFirstRowEachMarkOnItsOwn");

}  // namespace
