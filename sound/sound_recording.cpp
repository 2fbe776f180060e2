// Recording files of the mixed and the TVC sound.
#include "sound/sound_recording.h"

#include <unistd.h>

#include <algorithm>

#include "machine/file_io.h"
#include "machine/hooks.h"
#include "sound/wav_file.h"

namespace SoundFX {

namespace {

// "saa.dat" is made afresh beside the mixed recording, held open and never written.
struct MixState {
  RecordingFile file;
  int side = -1;
  RecordingFile::StopHandler on_stop = nullptr;
};
MixState mix;

void CloseSideFile() {
  if (mix.side >= 0) ::close(mix.side);
  mix.side = -1;
}

void MixStopped() {
  CloseSideFile();
  if (mix.on_stop) mix.on_stop();
}

RecordingFile tvc;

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

bool Start(RecordingFile::StopHandler on_stop) {
  Stop();
  // Only the template's header is read and kept: the blocks follow it directly.
  const auto read = file_io::Read(kMixTemplateFile, kWavHeaderBytes, file_io::Excess::Truncate);
  RecordingFile::Header header = PcmWavHeader(2, kSampleRate, 8, 0);
  if (read && read.bytes.size() == kWavHeaderBytes) std::copy(read.bytes.begin(), read.bytes.end(), header.begin());
  mix.on_stop = on_stop;
  if (const std::string failure = mix.file.Create(kRecordFile, header, MixStopped); !failure.empty()) {
    hooks::ShowMessage(std::string("Cannot create ") + kRecordFile + ": " + failure);
    return false;
  }
  std::string unused;   // the side file is not the recording: a failure to make it is not told
  mix.side = CreateAfresh(kMixSideFile, unused);
  return true;
}

void Stop() {
  mix.file.Finish();
  CloseSideFile();
}

bool Active() { return mix.file.IsOpen(); }

void Append(const WavBlock& block) { mix.file.Append(block); }

}  // namespace MixRecording

namespace TvcRecording {

bool Start(RecordingFile::StopHandler on_stop) {
  Stop();
  return tvc.Create(kRecordFile, PcmWavHeader(1, kSampleRate, 16, 0), on_stop).empty();
}

void Stop() { tvc.Finish(); }

bool Active() { return tvc.IsOpen(); }

void Append(const SampleBlock& frame) {
  if (!tvc.IsOpen()) return;
  std::array<uint8_t, kFrameSamples * 2> bytes;
  for (int i = 0; i < kFrameSamples; ++i) {
    const auto v = static_cast<uint16_t>(frame[i]);
    bytes[2 * i] = static_cast<uint8_t>(v);
    bytes[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  tvc.Append(bytes);
}

}  // namespace TvcRecording

}  // namespace SoundFX
