// The cassette's hot paths: the status-port read the tape routines poll, and an output edge while recording.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "machine/hooks.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "peripherals/tape.h"
#include "sound/wav_file.h"

static void BM_TapeStatusRead(benchmark::State& state) {
  hooks::installed = {};
  constexpr uint32_t kSamples = 1 << 20;
  // The process id in the name keeps concurrent runs from sharing one file.
  const auto path = std::filesystem::temp_directory_path() / ("tvc_bench_tape_" + std::to_string(::getpid()) + ".wav");
  {
    const auto header = SoundFX::PcmWavHeader(1, 44100, 8, kSamples);
    std::vector<char> samples(kSamples);
    // A square wave of 8-bit samples, nine at 30 and then nine at 220: i = 0 to 8 gives 30, and i
    // = 9 to 17 gives 220.
    for (uint32_t i = 0; i < kSamples; ++i) samples[i] = static_cast<char>((i / 9) % 2 ? 220 : 30);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
  }
  // The inner block has already written and closed the file by the time it is opened here.
  Tape::TapeOpen(path.string());
  Tape::TapeRewind();
  uint32_t read = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z80::PortIn(0x59));
    if (++read == kSamples) {
      Tape::TapeRewind();
      read = 0;
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_TapeStatusRead);

// One cassette output edge while the hardware monitor records "save.wav": a run of 11 samples appended.
static void BM_TapeOutRecording(benchmark::State& state) {
  hooks::installed = {};
  const auto folder = std::filesystem::temp_directory_path() / ("tvc_bench_save_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  // The working folder moves to the temporary one, so save.wav is written there and removed with
  // it; the previous folder is restored first.
  std::filesystem::current_path(folder);
  constexpr int kEdgesPerFile = 1 << 16;   // about 700 KB, then a fresh file
  Tape::TapeRecordOpen();
  int edges = 0;
  z80::Tstates = 0;
  for (auto _ : state) {
    // Each edge is 800 T-states later, wrapped at 62500: after 78 edges the count is 62400, and
    // the next edge wraps it to 700.
    z80::Tstates = (z80::Tstates + 800) % 62500;
    Tape::TapeOut();
    if (++edges == kEdgesPerFile) {
      state.PauseTiming();
      // A fresh recording file starts every 65536 edges, with timing paused so the reopening is
      // not measured.
      Tape::TapeRecordOpen();
      edges = 0;
      state.ResumeTiming();
    }
  }
  Tape::TapeRecordClose();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TapeOutRecording);
