// The assembler window's Format: the syntax colouring of a 1.2 MB source in the editor.
#include <benchmark/benchmark.h>

#include <QTextEdit>

#include <memory>
#include <string>

#include "qt_application.h"
#include "tools/Asse.h"

namespace {

// Every kind of line the colouring tells apart, with comments, accented letters and blank lines.
std::string VariedSource(size_t characters) {
  static const char* const kLines[] = {
      "org 10000   'innen indul", "start:", "size: EQU 10", "  ld a,(ix+5)", "\tdb 1,2,3 ' adatok",
      "dw $1234", "ds 10,0", "*break", "incbin \"kep.bin\"", "", "' megjegyz\xE9s \xE1rv\xEDzt\xFBr\xF5",
      "jr nz,@start", "call @start ' h\xEDv\xE1s", "db \"sz\xF6veg\"", "ex af,af'", "out (0),a"};
  std::string source;
  for (size_t i = 0; source.size() < characters; ++i) source += std::string(kLines[i % std::size(kLines)]) + "\r\n";
  return source;
}

}  // namespace

static void BM_FormatEditor(benchmark::State& state) {
  bench::Application();
  asse window;
  const std::string source = VariedSource(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    window.SetSourceText(source);
    state.ResumeTiming();
    window.Format();
  }
}
BENCHMARK(BM_FormatEditor)->Arg(150'000)->Arg(1'200'000)->Unit(benchmark::kMillisecond)->Iterations(1);
