// The SN76489's frame: three tones and the noise into SNwave, their sum into SNout, and the oscilloscopes.
#include <algorithm>
#include <array>

#include "machine/random.h"
#include "machine/rounding.h"
#include "sound/sn76489/sn76489.h"

namespace Sn76489 {

namespace {

using SoundFX::kFrameSamples;

constexpr double kStepUnit = 11025;            // a step of clock / 11025 per sample toggles at twice the clock
constexpr int32_t kMaxClock = 11000;           // the highest rate the 22050 Hz frame can carry
constexpr std::array<int32_t, 3> kNoisePeriods = {20, 40, 80};   // rates 0 to 2; rate 3 follows tone 2
constexpr uint8_t kNoiseRestartFrames = 10;

double StepOf(int32_t period) { return std::min(ClockOf(period), kMaxClock) / kStepUnit; }

int32_t Amplitude(int channel) { return (15 - SNchan[channel].Att) * 20; }

int16_t Level(int channel, int32_t amplitude) {
  return static_cast<int16_t>(SNstate[channel] == 1 ? amplitude : -amplitude);
}

void RenderTone(int channel) {
  const double step = StepOf(TonePeriod(channel));
  const int32_t amplitude = Amplitude(channel);
  float phase = SNphase[channel];
  for (int k = 0; k < kFrameSamples; ++k) {
    phase = static_cast<float>(phase + step);
    if (phase >= 1) {
      phase -= 1;
      SNstate[channel] ^= 1;
    }
    SNwave[k * kChannels + channel] = Level(channel, amplitude);
  }
  SNphase[channel] = phase;
}

// With the periodic restart on, every tenth rendered frame starts the shared generator's sequence again.
void RestartNoiseSequence() {
  if (SNchan[kNoise].Fb == 4 && SNnoiseTick == kNoiseRestartFrames) numeric::Reseed(kPeriodicNoiseSeed);
  SNnoiseTick = SNnoiseTick == kNoiseRestartFrames ? 1 : static_cast<uint8_t>(SNnoiseTick + 1);
}

void RenderNoise() {
  Channel& noise = SNchan[kNoise];
  noise.Hi &= 3;
  const int32_t period = noise.Hi == 3 ? TonePeriod(2) : kNoisePeriods[noise.Hi];
  const float step = static_cast<float>(StepOf(period));
  const int32_t amplitude = Amplitude(kNoise);
  float phase = SNphase[kNoise];
  for (int k = 0; k < kFrameSamples; ++k) {
    phase += step;
    if (phase >= 1) {
      phase -= 1;
      SNstate[kNoise] = static_cast<int32_t>(numeric::RoundHalfEven(numeric::Rnd()));
    }
    SNwave[k * kChannels + kNoise] = Level(kNoise, amplitude);
  }
  SNphase[kNoise] = phase;
}

void DrawScopes() {
  for (int c = 0; c < kChannels; ++c) {
    Pic1[c].Clear(SoundFX::kScopeGreen);
    for (int i = 0; i < SoundFX::kScopeSamples; ++i) {
      Pic1[c].LineTo(static_cast<float>(i), static_cast<float>(SNwave[i * kChannels + c] / 20 + 32));
    }
  }
  if (ScopeDrawn) ScopeDrawn();
}

}  // namespace

void SNRender() {
  int attenuations = 0;
  for (const Channel& channel : SNchan) attenuations += channel.Att;
  SNsilent = attenuations == 4 * 15 ? 1 : 0;
  if (SNsilent) {
    SNout = SoundFX::Silence;
    return;
  }
  for (int c = 0; c < kNoise; ++c) RenderTone(c);
  RestartNoiseSequence();
  RenderNoise();
  for (int k = 0; k < kFrameSamples; ++k) {
    int sum = 0;
    for (int c = 0; c < kChannels; ++c) sum += SNwave[k * kChannels + c];
    SNout[k] = static_cast<int16_t>(sum);
  }
  if (SoundFX::SndFrame == 4) DrawScopes();
}

}  // namespace Sn76489
