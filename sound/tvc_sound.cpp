// The TVC generator's tone and DAC modes.
#include "sound/tvc_sound.h"

#include "machine/rounding.h"
#include "machine/state.h"
#include "sound/sound_cells.h"
#include "sound/sound_recording.h"

namespace SoundFX {

namespace {

constexpr int32_t kMaxTonePitch = 4080;
constexpr int64_t kMaxToneHz = 11000;
constexpr int kToneAmplitude = 7;      // per volume step
constexpr int kDacLevelStep = 5;       // a DacBuf value v (16 to 31) plays as 5 * v - 80

void ReadPorts() {
  const auto& ports = z80::Ports;
  TVCsndOn = ports[5] & 0x10;
  TVCpitch = (ports[5] & 15) * 256 + ports[4];
  TVCvolume = (ports[6] >> 2) & 15;
  if (TVCpitch > kMaxTonePitch) TVCsndOn = 0;
}

void Tone() {
  int64_t hz = numeric::RoundHalfEven(195312.5 / (4096 - TVCpitch));
  if (hz > kMaxToneHz) hz = kMaxToneHz;
  // Two toggles per period at 22050 samples per second.
  const double step = static_cast<double>(hz) / 11025;
  const int16_t high = static_cast<int16_t>(kToneAmplitude * TVCvolume);
  for (auto& sample : TVCsndBuf) {
    TVCosc.phase = static_cast<float>(TVCosc.phase + step);
    if (TVCosc.phase >= 1) {
      TVCosc.phase -= 1;
      TVCosc.state ^= 1;
    }
    sample = TVCosc.state == 1 ? high : static_cast<int16_t>(-high);
  }
}

void Dac() {
  for (int i = 0; i < kFrameSamples; ++i) {
    const int v = DacBuf[i];
    if (v > 15) TVCosc.hold = v * kDacLevelStep - 80;
    TVCsndBuf[i] = static_cast<int16_t>(TVCosc.hold);
  }
}

}  // namespace

void TVCSound() {
  ReadPorts();
  if (TVCsndOn == 16) {
    Tone();
  } else {
    Dac();
  }
  DacBuf.fill(0);
  TvcRecording::Append(TVCsndBuf);
}

}  // namespace SoundFX
