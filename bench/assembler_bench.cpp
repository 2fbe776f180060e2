// The assembler: a compilation of a 100,000-character source full of label references.
#include <benchmark/benchmark.h>

#include <string>

#include "machine/optables.h"
#include "machine/state.h"
#include "tools/assembler/assembler.h"

namespace {

// Labels every few lines, each referenced by jumps, calls and loads from before and after it.
std::string ReferenceSource(size_t characters) {
  std::string source = "ORG 1000\r\n";
  int label = 0;
  for (; source.size() + 100 < characters; ++label) {
    const std::string name = "LABEL" + std::to_string(label);
    const std::string ahead = "LABEL" + std::to_string(label + 1);
    source += name + ":\r\n";
    source += "LD HL,@" + ahead + "\r\n";
    source += "CALL @" + name + "\r\n";
    source += "JR NZ,@" + name + "\r\n";
    source += "LD A,(@" + ahead + ")\r\n";
    source += "JP @" + ahead + "\r\n";
  }
  return source + "LABEL" + std::to_string(label) + ":\r\n";
}

}  // namespace

static void BM_CompileReferences(benchmark::State& state) {
  z80::LoadOpTables();
  const std::string source = ReferenceSource(100000);
  assembler::Assembler assembler;
  for (auto _ : state) {
    assembler.Compile(source);
    if (!assembler.Text13.starts_with("Completed")) state.SkipWithError(assembler.Text13.c_str());
  }
}
BENCHMARK(BM_CompileReferences)->Unit(benchmark::kMillisecond);
