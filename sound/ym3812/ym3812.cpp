// The YM3812 model: register file, per-frame decode, and the modulator-into-carrier render.
#include "sound/ym3812/ym3812.h"

#include <algorithm>
#include <cmath>

#include "machine/controls.h"
#include "machine/rounding.h"
#include "sound/fm_common/fm_phase.h"

namespace YM3812 {

namespace {

using Operator = std::array<float, SoundFX::kFrameSamples>;

constexpr std::array<float, 16> kMultipliers = {0.5f, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 11, 12, 12};
constexpr std::array<float, 8> kFeedback = {0, 1.0f / 16, 1.0f / 8, 1.0f / 4, 1.0f / 2, 1, 2, 4};
constexpr double kFeedbackTurn = 6.283185;
constexpr double kTurn = 6.28318530718;
constexpr double kOutputGain = 20;
constexpr double kOutputLimit = 126;

// Register 0x01 bit 5 lets the 0xE0 group pick a waveform; otherwise every operator runs mode 0.
int Waveform(uint8_t e0) { return (OPLreg[0x01] & 0x20) ? (e0 & 3) : 0; }

// The step is half the channel's frequency times the multiplier picked by the low nibble of the
// 0x20 register, so a nibble of 0 gives Freq / 4 and 1 gives Freq / 2; OPLmult is all zero until
// OPLInit fills it, and every step is 0 before then.
float OperatorStep(int c, uint8_t reg20) {
  return FmCommon::PhaseStep(OPLchan[c].Freq / 2 * OPLmult[reg20 & 15]);
}

// The modulator's phase gains its step and a constant feedback term every sample.
void RenderModulator(int c, Operator& m) {
  // The feedback offset is computed once per frame from bits 1 to 3 of 0xC0 + c and added to every
  // sample; a field of 0 gives sin(0) = 0, so there is no offset.
  const double feedback = std::sin(OPLfb[(OPLreg[0xC0 + c] >> 1) & 7] * kFeedbackTurn);
  const float step = OperatorStep(c, OPLmod20[c]);
  const int mode = Waveform(OPLmodE0[c]);
  float& phase = OPLmodPhase[c];
  for (float& value : m) {
    phase = static_cast<float>(phase + step + feedback);
    // Up to four subtractions bring the phase back below 1; nothing wraps a phase that has gone
    // negative.
    for (int n = 0; n < 4 && phase >= 1; ++n) phase -= 1;
    switch (mode) {
      case 0: value = phase; break;
      case 1: value = phase <= 0.5f ? phase : 0; break;
      default:
        // Modes 2 and 3 fold the stored phase itself, so the phase carried into the next sample
        // stays below 0.5.
        if (phase >= 0.5f) phase -= 0.5f;
        value = mode == 2 ? std::fabs(phase) : (phase <= 0.25f ? phase : 0);
        break;
    }
  }
}

// Shapes the carrier's sine by waveform mode: 0 leaves it whole, 1 keeps only the non-positive
// values, and 2 and 3 take its magnitude. Mode 3 also zeroes it where u, wrapped once, lies in
// (0.25, 0.5) or (0.75, 1); for example, u = 1.3 gives w = 0.3, which is silenced.
double CarrierShape(double k, double u, int mode) {
  if (mode == 1) return k > 0 ? 0 : k;
  if (mode == 0) return k;
  k = std::fabs(k);
  if (mode == 3) {
    const double w = u >= 1 ? u - 1 : u;
    if ((w > 0.25 && w < 0.5) || (w > 0.75 && w < 1)) k = 0;
  }
  return k;
}

// The carrier's phase, bent by the modulator at its total level, through the carrier's level.
void RenderCarrier(int c, const Operator& m, Operator& k) {
  const float step = OperatorStep(c, OPLcar20[c]);
  // Total level 0 gives 1 and level 63 gives 1/64.
  const double modulator_level = 1.0 / ((OPLmod40[c] & 63) + 1);
  const double carrier_level = 1.0 / ((OPLcar40[c] & 63) + 1);
  const int mode = Waveform(OPLcarE0[c]);
  float& phase = OPLcarPhase[c];
  for (size_t j = 0; j < k.size(); ++j) {
    phase += step;
    // A single subtraction keeps the phase in [0, 1) only while the step stays below 1.
    if (phase >= 1) phase -= 1;
    const double u = modulator_level * std::sin(kTurn * m[j]) + phase;
    k[j] = static_cast<float>(CarrierShape(std::sin(kTurn * u), u, mode) * carrier_level);
  }
}

}  // namespace

// Clears only the register file; the latch, the tables and the operator phases keep their values.
void OPLReset() { OPLreg.fill(0); }

void OPLInit() {
  OPLReset();
  OPLmult = kMultipliers;
  OPLfb = kFeedback;
}

void OPLOut(uint8_t port, uint8_t value) { OPLWrite(port, value); }

void OPLWrite(uint8_t port, uint8_t value) {
  if (port & 1)
    OPLreg[OPLaddr] = value;
  else
    OPLaddr = value;
}

void OPLDecode() {
  for (int c = 0; c < kChannels; ++c) {
    const uint8_t b0 = OPLreg[0xB0 + c];
    OPLchan[c].KeyOn = b0 & 0x20;
    // The 10-bit F-number and the 3-bit block come from two registers. With A0 = 0x44 and B0 =
    // 0x2D, F-number = 324 and block = 3, so 324 << 3 = 2592 and Freq ≈ 122.1.
    const int fnumber = OPLreg[0xA0 + c] + 256 * (b0 & 3);
    OPLchan[c].Freq = static_cast<float>(fnumber << ((b0 >> 2) & 7)) / 21.23f;
    const int o = kSlotOffset[c];
    OPLmod20[c] = OPLreg[0x20 + o];
    OPLcar20[c] = OPLreg[0x23 + o];
    OPLmod40[c] = OPLreg[0x40 + o];
    OPLcar40[c] = OPLreg[0x43 + o];
    OPLmodE0[c] = OPLreg[0xE0 + o];
    OPLcarE0[c] = OPLreg[0xE3 + o];
  }
}

void OPLRender() {
  OPLDecode();
  // With no channel keyed, the frame is silence and no phase advances.
  if (std::none_of(OPLchan.begin(), OPLchan.end(), [](const OPLChannel& ch) { return ch.KeyOn != 0; })) {
    OPLout = SoundFX::Silence;
    return;
  }
  std::array<double, SoundFX::kFrameSamples> sum{};
  Operator m;
  Operator k;
  for (int c = 0; c < kChannels; ++c) {
    if (OPLchan[c].KeyOn == 0) continue;
    RenderModulator(c, m);
    RenderCarrier(c, m, k);
    if (!Controls::FYM3812::Check1[c]) continue;   // a closed gate: the phases still move
    // Bit 0 of 0xC0 + c set adds the modulator's output to the carrier's.
    const bool additive = OPLreg[0xC0 + c] & 1;
    for (size_t j = 0; j < sum.size(); ++j) sum[j] += k[j] + (additive ? m[j] : 0.0f);
  }
  // The mix is scaled by 20, clamped to ±126 and rounded half-even: a sum of 2.0 gives 40, and 7.0
  // gives 140, which is clipped to 126.
  for (size_t j = 0; j < sum.size(); ++j)
    OPLout[j] = static_cast<int16_t>(numeric::RoundHalfEven(std::clamp(sum[j] * kOutputGain, -kOutputLimit, kOutputLimit)));
}

}  // namespace YM3812
