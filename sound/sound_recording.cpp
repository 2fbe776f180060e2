// Recording files of the mixed and the TVC sound.
#include "sound/sound_recording.h"

#include <filesystem>
#include <fstream>

#include "machine/file_io.h"
#include "machine/hooks.h"
#include "sound/wav_file.h"

namespace SoundFX {

namespace {

// Opens a file for reading and writing at any position, creating it when it is missing.
bool OpenBinary(std::fstream& file, const char* name) {
  file.open(name, std::ios::binary | std::ios::in | std::ios::out);
  if (!file.is_open()) {
    std::ofstream(name, std::ios::binary);
    file.clear();
    file.open(name, std::ios::binary | std::ios::in | std::ios::out);
  }
  return file.is_open();
}

void RemoveQuietly(const char* name) {
  std::error_code ignored;
  std::filesystem::remove(name, ignored);
}

template <size_t N>
void WriteAt(std::fstream& file, std::streamoff position, const std::array<uint8_t, N>& bytes) {
  file.seekp(position);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(N));
}

struct MixState {
  std::fstream file;
  std::fstream side;
  std::streamoff next = kWavHeaderBytes;
  bool active = false;
};
MixState mix;

std::fstream tvc;

}  // namespace

bool RecordFileFree(Recorder starting) {
  if (starting == Recorder::Tvc && MixRecording::Active()) {
    hooks::ShowMessage(kRecordFileTakenByMix);
    return false;
  }
  if (starting == Recorder::Mix && TvcRecording::Active()) {
    hooks::ShowMessage(kRecordFileTakenByTvc);
    return false;
  }
  return true;
}

namespace MixRecording {

void Start() {
  Stop();
  RemoveQuietly(kRecordFile);
  RemoveQuietly(kMixSideFile);
  const auto header = file_io::Read(kMixTemplateFile, kWavHeaderBytes, file_io::Excess::Truncate);
  if (OpenBinary(mix.file, kRecordFile)) {
    // Only the template's header is read and kept: the blocks follow it directly.
    if (header && header.bytes.size() == kWavHeaderBytes) {
      mix.file.write(reinterpret_cast<const char*>(header.bytes.data()), kWavHeaderBytes);
    } else {
      WriteAt(mix.file, 0, PcmWavHeader(2, kSampleRate, 8, 0));
    }
  }
  OpenBinary(mix.side, kMixSideFile);
  mix.next = kWavHeaderBytes;
  mix.active = true;
}

void Stop() {
  if (mix.file.is_open()) {
    FinishWavSizes(mix.file);
    mix.file.close();
  }
  if (mix.side.is_open()) mix.side.close();
  mix.active = false;
}

bool Active() { return mix.active; }

void Append(const WavBlock& block) {
  if (!mix.active || !mix.file.is_open()) return;
  WriteAt(mix.file, mix.next, block);
  mix.file.flush();
  mix.next += kBlockBytes;
}

}  // namespace MixRecording

namespace TvcRecording {

bool Start() {
  Stop();
  RemoveQuietly(kRecordFile);
  tvc.open(kRecordFile, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
  if (!tvc.is_open()) return false;
  WriteAt(tvc, 0, PcmWavHeader(1, kSampleRate, 16, 0));
  tvc.flush();
  if (!tvc) {
    tvc.close();
    return false;
  }
  return true;
}

void Stop() {
  if (!tvc.is_open()) return;
  FinishWavSizes(tvc);
  tvc.close();
}

bool Active() { return tvc.is_open(); }

void Append(const SampleBlock& frame) {
  if (!tvc.is_open()) return;
  std::array<uint8_t, kFrameSamples * 2> bytes;
  for (int i = 0; i < kFrameSamples; ++i) {
    const auto v = static_cast<uint16_t>(frame[i]);
    bytes[2 * i] = static_cast<uint8_t>(v);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  tvc.seekp(0, std::ios::end);
  tvc.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace TvcRecording

}  // namespace SoundFX
