// The cassette recorder: the input tape held whole in memory, the output edges as runs of samples.
#include "peripherals/tape.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "machine/file_io.h"
#include "machine/hooks.h"
#include "machine/rounding.h"
#include "machine/state.h"
#include "sound/recording_file.h"
#include "sound/sound_cells.h"
#include "sound/wav_file.h"

namespace Tape {

namespace {

constexpr const char* kTapeError = "Tape Eror!";
constexpr int32_t kFrameTstates = 62500;
constexpr int kLongestRun = (kEdgeGapLimit - 1 + kTstatesPerSample / 2) / kTstatesPerSample + 1;

// The tape in the deck: the whole file, read from its first byte; rewinding goes to the first
// sample, and the tape ends with its last sample.
struct InputTape {
  std::vector<uint8_t> bytes;
  size_t first_sample = 0;
  size_t end = 0;
  size_t position = 0;
};
InputTape input;

SoundFX::RecordingFile output;

void MarkSoundEvent(bool high) {
  SoundFX::DacBuf[SoundFX::DacSlot(z80::Tstates)] = high ? 17 : 16;
}

void Refuse(const std::string& why) { hooks::ShowMessage(std::string(kTapeError) + "\n" + why); }

}  // namespace

bool TapeOpen(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) {
    if (!std::ofstream(path, std::ios::binary)) {
      Refuse("Cannot create " + name);
      return false;
    }
    input = {};   // a blank tape
    return true;
  }
  file_io::ReadResult file = file_io::Read(path, file_io::kLargestFile, file_io::Excess::Refuse);
  if (!file) {
    Refuse(file_io::Describe(file, name, file_io::kLargestFile));
    return false;
  }
  InputTape tape;
  const SoundFX::PcmLayout layout = SoundFX::ReadPcmLayout(file.bytes);
  if (!layout.wave) {
    // Any other file plays byte by byte from behind where a WAV header would end.
    tape.first_sample = std::min(file.bytes.size(), static_cast<size_t>(SoundFX::kWavHeaderBytes));
    tape.end = file.bytes.size();
  } else if (!layout.error.empty()) {
    Refuse(name + " " + layout.error);
    return false;
  } else if (layout.channels != 1 || layout.bits != 8) {
    Refuse(name + " holds " + std::to_string(layout.bits) + "-bit samples in " + std::to_string(layout.channels) +
           " channels; the tape plays 8-bit mono");
    return false;
  } else {
    tape.first_sample = layout.data_offset;
    tape.end = layout.data_offset + layout.data_bytes;
  }
  tape.bytes = std::move(file.bytes);
  input = std::move(tape);
  return true;
}

void TapeRewind() { input.position = input.first_sample; }

int TapeIn() {
  const uint8_t sample = input.position < input.end ? input.bytes[input.position++] : 0;
  const int bit = static_cast<int>(numeric::RoundHalfEven(sample / 180.0));
  MarkSoundEvent(bit == 1);
  return bit;
}

void TapeOut() {
  int32_t d = z80::Tstates - TapeLastCycle;
  if (TapeLastCycle > z80::Tstates) d += kFrameTstates;
  if (d >= kEdgeGapLimit) {
    TapeLastCycle = z80::Tstates;
    return;
  }
  const auto n = static_cast<int32_t>(numeric::RoundHalfEven(std::max(d, 0) / static_cast<double>(kTstatesPerSample)));
  TapeLevel = TapeLevel == kLowLevel ? kHighLevel : kLowLevel;
  if (output.IsOpen()) {
    // The runs follow each other from behind the header, as TapeOutPos counts them from TapeSaveStart on.
    std::array<uint8_t, kLongestRun> run;
    run.fill(TapeLevel);
    output.Append(std::span(run.data(), static_cast<size_t>(n + 1)));
  }
  // A 32-bit cell: it wraps past 2 GiB, where the recording goes on up to its own limit.
  TapeOutPos = static_cast<int32_t>(static_cast<uint32_t>(TapeOutPos) + static_cast<uint32_t>(n + 1));
  TapeLastCycle = z80::Tstates;
  MarkSoundEvent(TapeLevel == kHighLevel);
}

void TapeSaveStart() { TapeOutPos = SoundFX::kWavHeaderBytes; }

bool TapeRecordOpen(SoundFX::RecordingFile::StopHandler on_stop) {
  if (!output.Create(kSaveFile, SoundFX::PcmWavHeader(1, kOutputRate, 8, 0), on_stop).empty()) return false;
  TapeSaveStart();
  return true;
}

void TapeRecordClose() { output.Finish(); }

bool TapeRecording() { return output.IsOpen(); }

}  // namespace Tape
