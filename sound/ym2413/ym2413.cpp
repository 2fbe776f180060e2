// The YM2413 model: register file, decode, the three-level channel waves and their sum.
#include "sound/ym2413/ym2413.h"

#include <cmath>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/rounding.h"
#include "sound/fm_common/fm_phase.h"

namespace YM2413 {

namespace {

constexpr double kTurn = 6.28;   // the model's turn: a little short of 2 pi
constexpr int kScopeFrame = 4;   // the scopes are drawn on the last frame of a block

void Decode() {
  for (int c = 0; c < kChannels; ++c) {
    const uint8_t r20 = OPLLreg[0x20 + c];
    const int fnumber = (r20 & 1) * 256 + OPLLreg[0x10 + c];
    OPLLchan[c].Freq = static_cast<float>(fnumber << ((r20 >> 1) & 7)) / 21.276595f;
    OPLLchan[c].KeyOn = static_cast<float>((r20 >> 4) & 1);
    OPLLchan[c].Vol = static_cast<float>(OPLLreg[0x30 + c] & 15);
  }
}

void RenderChannel(int c) {
  const OPLLChannel& ch = OPLLchan[c];
  const float step = FmCommon::PhaseStep(ch.Freq);
  const bool rectified = OPLLreg[0x03] & 0x10;
  const bool gate = Controls::FYM2413::Check7[c];
  float& phase = OPLLphase[c];
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) {
    phase += step;
    if (phase >= 1) phase -= 1;
    const double level = static_cast<double>(numeric::RoundHalfEven(std::sin(kTurn * phase)));
    int64_t w = numeric::RoundHalfEven(level * ch.Vol * ch.KeyOn);
    if (rectified && w < 0) w = 0;
    if (!gate) w = 0;
    OPLLwave[c + kChannels * j] = static_cast<int16_t>(w);
  }
}

}  // namespace

void OPLLReset() { OPLLreg.fill(0); }

void OPLLInit() { OPLLReset(); }

void OPLLOut(uint8_t port, uint8_t value) { OPLLWrite(port, value); }

void OPLLWrite(uint8_t port, uint8_t value) {
  if (port & 1)
    OPLLreg[OPLLaddr] = value;
  else
    OPLLaddr = value & 0x3F;
}

void OPLLRender() {
  Decode();
  float volumes = 0;
  for (const OPLLChannel& ch : OPLLchan) volumes += ch.Vol;
  if (volumes == 0) {   // only the volumes count: a keyed channel at volume 0 is silence
    OPLLout = SoundFX::Silence;
    return;
  }
  for (int c = 0; c < kChannels; ++c) RenderChannel(c);
  for (int j = 0; j < SoundFX::kFrameSamples; ++j) {
    int16_t sum = 0;
    for (int c = 0; c < kChannels; ++c) sum = static_cast<int16_t>(sum + OPLLwave[c + kChannels * j]);
    OPLLout[j] = sum;
  }
  hooks::ShowOPLLFrame(SoundFX::SndFrame == kScopeFrame);
}

}  // namespace YM2413
