// The status-port read that the TVC's tape routines poll: one cassette sample per read of port 0x59.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "machine/hooks.h"
#include "machine/ports.h"
#include "peripherals/tape.h"
#include "sound/wav_file.h"

static void BM_TapeStatusRead(benchmark::State& state) {
  hooks::installed = {};
  constexpr uint32_t kSamples = 1 << 20;
  const auto path = std::filesystem::temp_directory_path() / ("tvc_bench_tape_" + std::to_string(::getpid()) + ".wav");
  {
    const auto header = SoundFX::PcmWavHeader(1, 44100, 8, kSamples);
    std::vector<char> samples(kSamples);
    for (uint32_t i = 0; i < kSamples; ++i) samples[i] = static_cast<char>((i / 9) % 2 ? 220 : 30);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
  }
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
