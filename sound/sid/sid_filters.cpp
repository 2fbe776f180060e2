// The SID's one-pole voice filters and the three experimental filters on its output block.
#include <algorithm>
#include <cmath>
#include <limits>

#include "machine/rounding.h"
#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"

namespace MSID {

namespace {

using SoundFX::kFrameSamples;

// The cutoff never passes 2047, so these bounds fix the coefficients at 0.2 and 0.8.
float LowPassCoefficient() { return std::clamp(static_cast<float>(SIDcutoff) / 22000.0f, 0.2f, 1.0f); }
float HighPassCoefficient() { return std::clamp(1.0f - static_cast<float>(SIDcutoff) / 22000.0f, 0.0f, 0.8f); }

// x(1..441) from SIDout scaled by `scale`, x(0) and y(0) the carried cells.
std::array<float, kFrameSamples> OutputInput(float scale) {
  std::array<float, kFrameSamples> x{};
  for (int n = 0; n < kFrameSamples; ++n) x[n] = scale * static_cast<float>(SIDout[n]);
  return x;
}

// SIDout(j) := round(y(j + 1) / divisor); stops at the first value that no sample holds.
bool WriteBack(const std::array<float, kFrameSamples>& y, float divisor) {
  for (int j = 0; j < kFrameSamples; ++j) {
    const double value = static_cast<double>(y[j]) / divisor;
    if (!(value >= std::numeric_limits<int16_t>::min() - 0.5 && value < std::numeric_limits<int16_t>::max() + 0.5))
      return false;
    SIDout[j] = static_cast<int16_t>(numeric::RoundHalfEven(value));
  }
  return true;
}

}  // namespace

void VoiceLowPass(int v) {
  const float a = LowPassCoefficient();
  Controls::FSID::HScroll6 = static_cast<int>(numeric::RoundHalfEven(100.0 * a));
  float y = LPout[v];
  float x = LPin[v];
  for (int j = 0; j < kFrameSamples; ++j) {
    x = SIDvoiceBuf[v + kVoices * j];
    y = (1 - a) * y + a * x;
    SIDvoiceBuf[v + kVoices * j] = y;
  }
  LPout[v] = y;
  LPin[v] = x;
}

void VoiceHighPass(int v) {
  const float b = HighPassCoefficient();
  float y = HPout[v];
  float previous = HPin[v];
  for (int j = 0; j < kFrameSamples; ++j) {
    const float x = SIDvoiceBuf[v + kVoices * j];
    y = b * (x - previous) + b * y;
    previous = x;
    SIDvoiceBuf[v + kVoices * j] = y;
  }
  HPout[v] = y;
  HPin[v] = previous;
}

// Carries its state in voice 1's high-pass cells.
bool PostHighPass() {
  const float b = 1.0f - static_cast<float>(Controls::FSID::HScroll1) / 100.0f;
  auto x = OutputInput(1);
  std::array<float, kFrameSamples> y{};
  float last = HPout[0];
  float previous = HPin[0];
  for (int n = 0; n < kFrameSamples; ++n) {
    last = b * (x[n] - previous) + b * last;
    previous = x[n];
    y[n] = last;
  }
  HPout[0] = last;
  HPin[0] = previous;
  return WriteBack(y, 1);
}

// Carries its state in voice 1's low-pass cells, at a hundred times the sample scale.
bool PostLowPass() {
  const float a = static_cast<float>(Controls::FSID::HScroll2) / 100.0f;
  auto x = OutputInput(100);
  std::array<float, kFrameSamples> y{};
  float last = LPout[0];
  for (int n = 0; n < kFrameSamples; ++n) {
    last = (1 - a) * last + a * x[n];
    y[n] = last;
  }
  LPout[0] = last;
  LPin[0] = x[kFrameSamples - 1];
  return WriteBack(y, 100);
}

bool PostButterfly() {
  const float a = static_cast<float>(Controls::FSID::HScroll3) / 100.0f;
  auto x = OutputInput(2);
  std::array<float, kFrameSamples> y{};
  float last = BFout;
  float previous = BFin;
  for (int n = 0; n < kFrameSamples; ++n) {
    last = (1 - a) * last + a * x[n] - (a * (x[n] - previous) + a * last);
    last = std::clamp(last, -65000.0f, 65000.0f);
    previous = x[n];
    y[n] = last;
  }
  BFout = last;
  BFin = previous;
  return WriteBack(y, 1);
}

}  // namespace MSID
