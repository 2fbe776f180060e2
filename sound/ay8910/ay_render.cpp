// The AY-3-8910's frame: envelope restarts, periods and mixer from the registers, then envelope, noise
// and tones per sample into AYwave, their sum into AYout, and the window's display.
#include <algorithm>

#include "machine/random.h"
#include "machine/rounding.h"
#include "sound/ay8910/ay8910.h"
#include "sound/ay8910/ay_envelope.h"

namespace m8910 {

namespace {

using SoundFX::kFrameSamples;

constexpr double kClock = 111861;       // the chip's clock divided by 16
constexpr double kStepUnit = 11025;     // a step of frequency / 11025 per sample: two periods per 1 / frequency
constexpr int32_t kMaxFrequency = 11000;
constexpr int32_t kEnvelopeBit = 16;    // bit 4 of R8 to R10: the channel follows the envelope

// R7's enable bits of each tone channel (a clear bit enables): its tone bit and its noise bit.
constexpr int32_t ToneBit(int channel) { return 1 << channel; }
constexpr int32_t NoiseBit(int channel) { return 8 << channel; }

int32_t& Volume(int channel) { return AYreg[8 + channel]; }

void RestartEnvelope() { AYphase[kEnvelope] = 0; }

int32_t FrequencyOf(int32_t period, double divider) {
  const auto frequency = static_cast<int32_t>(numeric::RoundHalfEven(kClock / (period == 0 ? 1 : period) / divider));
  return std::min(frequency, kMaxFrequency);
}

// Steps 1 to 6: what the registers say for this frame, and whether the envelope starts again.
void ReadRegisters() {
  const int32_t users = (Volume(kA) & kEnvelopeBit) + (Volume(kB) & kEnvelopeBit) + (Volume(kC) & kEnvelopeBit);
  if (users > AYenvUsers) RestartEnvelope();
  AYenvUsers = users;

  AYreg[1] &= 15;
  AYreg[3] &= 15;
  AYreg[5] &= 15;
  AYreg[6] &= 31;

  for (int c = kA; c <= kC; ++c) AYchan[c].period = 2 * (AYreg[2 * c] + 256 * AYreg[2 * c + 1]);
  AYchan[kNoise].period = 2 * AYreg[6];
  const int32_t envelope_period = 2 * (AYreg[11] + 256 * AYreg[12]);
  if (envelope_period != AYchan[kEnvelope].period) RestartEnvelope();
  AYchan[kEnvelope].period = envelope_period;

  for (int c = kA; c <= kC; ++c) {
    AYchan[c].value = AYvolTab[Volume(c) & 15] * 16;
    const int32_t mask = ~AYreg[7] & (ToneBit(c) | NoiseBit(c));
    if (mask > AYchan[c].mask) RestartEnvelope();
    AYchan[c].mask = mask;
  }

  const int32_t shape = AYreg[13] & 15;
  if (shape != AYchan[kEnvelope].shape) RestartEnvelope();
  AYchan[kEnvelope].shape = shape;
}

void RenderEnvelope() {
  Channel& envelope = AYchan[kEnvelope];
  envelope.frequency = FrequencyOf(envelope.period, 16);
  double step = envelope.frequency / kStepUnit;
  for (int k = 0; k < kFrameSamples; ++k) {
    envelope.value = EnvelopeStep(envelope.shape, AYphase[kEnvelope], step);
    AYwave[k][kEnvelope] = envelope.value;
  }
}

void RenderNoise() {
  Channel& noise = AYchan[kNoise];
  noise.frequency = FrequencyOf(noise.period, 1);
  const double step = noise.frequency / kStepUnit;
  float& phase = AYphase[kNoise];
  for (int k = 0; k < kFrameSamples; ++k) {
    phase = static_cast<float>(phase + step);
    if (phase >= 1) {
      phase -= 1;
      noise.value = (numeric::Rnd() * 32 - 16) / 16;
    }
    AYwave[k][kNoise] = noise.value;
  }
}

// Tone, mixer and amplitude of one channel.
void RenderChannel(int c) {
  Channel& channel = AYchan[c];
  channel.frequency = FrequencyOf(channel.period, 1);
  const double step = channel.frequency / kStepUnit;
  const bool tone_on = (channel.mask & ToneBit(c)) != 0;
  const bool noise_on = (channel.mask & NoiseBit(c)) != 0;
  const bool follows_envelope = (Volume(c) & kEnvelopeBit) != 0;
  float& phase = AYphase[c];
  for (int k = 0; k < kFrameSamples; ++k) {
    phase = static_cast<float>(phase + step);
    if (phase >= 1) phase -= 1;
    const float tone = phase >= 0.5f ? 1.0f : -1.0f;
    const float mixed = (tone_on ? tone : 0.0f) + (noise_on ? AYwave[k][kNoise] : 0.0f);
    const float factor = follows_envelope
                             ? AYvolTab[numeric::RoundHalfEven(AYwave[k][kEnvelope] * 15)] * 16
                             : channel.value;
    AYwave[k][c] = factor * mixed;
  }
}

void UpdateView() {
  for (int s = 0; s < kSources; ++s) {
    const bool raw = s == kNoise || s == kEnvelope;
    SoundFX::ScopeTrace& trace = AYview.Pic1[s];
    trace.Clear(raw ? SoundFX::kScopeCyan : SoundFX::kScopeGreen);
    for (int i = 0; i < SoundFX::kScopeSamples; ++i) {
      trace.LineTo(static_cast<float>(i), 32 - (raw ? 16 * AYwave[i][s] : AYwave[i][s]));
    }
    AYview.Label6[s] = AYchan[s].frequency;
  }
  for (int c = kA; c <= kC; ++c) {
    AYview.Label5[c] = (AYreg[7] & ToneBit(c)) == 0;
    AYview.Label8[c] = (AYreg[7] & NoiseBit(c)) == 0;
    AYview.Label9[c] = (Volume(c) & kEnvelopeBit) != 0;
  }
  AYview.Label10 = AYreg[13] & 15;
  if (ViewUpdated) ViewUpdated();
}

}  // namespace

void AYRender() {
  ReadRegisters();
  AYsilent = (AYreg[7] & 0x3F) == 0x3F ? 1 : 0;
  if (AYsilent) {
    AYout = SoundFX::Silence;
    return;
  }
  RenderEnvelope();
  RenderNoise();
  for (int c = kA; c <= kC; ++c) RenderChannel(c);
  for (int k = 0; k < kFrameSamples; ++k) {
    AYout[k] = static_cast<int16_t>(numeric::RoundHalfEven(AYwave[k][kB] + AYwave[k][kA] + AYwave[k][kC]));
  }
  if (SoundFX::SndFrame == 4) UpdateView();
}

}  // namespace m8910
