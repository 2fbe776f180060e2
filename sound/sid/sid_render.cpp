// The SID's frame: dump record, decode, sweep, the three voices with sync, ring modulation and filters,
// the output block, the experimental filters, and the window's pictures and display.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "machine/hooks.h"
#include "machine/random.h"
#include "machine/rounding.h"
#include "sound/sid/sid.h"
#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_dump.h"

namespace MSID {

namespace {

using SoundFX::kFrameSamples;
constexpr float kRate = SoundFX::kSampleRate;
constexpr int kScopePoints = SoundFX::kScopeSamples;
constexpr float kSweepStart = 50, kSweepEnd = 11000, kSweepHold = 440;

float& Sample(int v, int j) { return SIDvoiceBuf[v + kVoices * j]; }

// The test tone: voice 1 a gated triangle climbing 5 % a frame from 50 Hz, the other voices quiet.
void Sweep() {
  if (WobFreq == 0) WobFreq = kSweepStart;
  WobFreq *= 1.05f;
  if (Controls::FSID::Check5) WobFreq = kSweepHold;
  if (WobFreq > kSweepEnd) {
    WobFreq = kSweepStart;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    PIC2 = {true, {}, {}};
  }
  const auto whole = static_cast<int32_t>(WobFreq);
  Controls::FSID::Label15 = std::to_string(whole);
  SIDvoice[0].Freq = whole;
  SIDvoice[0].Ctrl = 0x11;
  SIDvoice[0].PW = 2048;
  SIDvoice[1].Ctrl = 0;
  SIDvoice[2].Ctrl = 0;
}

// Each voice is reset by its sync source every two source periods, counted from the frame's start.
struct Sync {
  bool on = false;
  float step = 0;
  float counter = 0;
};

std::array<Sync, kVoices> SyncSetUp() {
  std::array<Sync, kVoices> sync{};
  if (!Controls::FSID::Check10) return sync;
  constexpr int kSource[kVoices] = {2, 0, 1};
  for (int v = 0; v < kVoices; ++v) {
    sync[v].on = (SIDreg[7 * v + 4] & 2) != 0;
    sync[v].step = static_cast<float>(SIDvoice[kSource[v]].Freq) / kRate / 4;
  }
  return sync;
}

void Advance(float& phase, float step) {
  phase += step;
  if (phase >= 1) phase -= 2;
}

void ApplySync(Sync& sync, float& phase) {
  if (!sync.on) return;
  sync.counter += sync.step;
  if (sync.counter >= 1) {
    phase = 0;
    sync.counter = 0;
  }
}

float NoiseSample(int v) {
  const float q = std::min(static_cast<float>(SIDvoice[v].Freq) / 11000.0f * 8.0f, 1.0f);
  float& phase = SIDphase[v];
  phase += q;
  if (phase >= 0) {
    phase -= 2;
    SIDnoise[v] = (static_cast<float>(static_cast<int>(numeric::Rnd() * 8.0f)) - 4.0f) * 0.25f;
  }
  return SIDnoise[v];
}

// The first waveform bit that is set plays: noise, pulse, sawtooth, triangle.
void RenderVoice(int v, Sync& sync) {
  const SIDVoice& voice = SIDvoice[v];
  const float p = static_cast<float>(voice.Freq) / kRate;
  float& phase = SIDphase[v];
  const uint8_t ctrl = voice.Ctrl;
  for (int j = 0; j < kFrameSamples; ++j) {
    float sample;
    if (ctrl & 0x80) {
      sample = NoiseSample(v);
    } else if (ctrl & 0x40) {
      const float top = static_cast<float>(voice.PW) / 2048.0f;
      phase += p;
      if (top <= phase) phase -= 2;
      ApplySync(sync, phase);
      sample = phase >= 0 ? 1.0f : -1.0f;
    } else if (ctrl & 0x30) {
      Advance(phase, p);
      ApplySync(sync, phase);
      sample = (ctrl & 0x20) ? phase : (std::fabs(phase) - 0.5f) * 2;
    } else {
      Advance(phase, p);
      Sample(v, j) = 0;
      continue;
    }
    ADSRStep(v);
    Sample(v, j) = sample * SIDvoice[v].Env;
  }
  if (!Controls::FSID::Check9[v]) {
    for (int j = 0; j < kFrameSamples; ++j) {
      Sample(v, j) = 0;
      Advance(phase, p);
    }
  }
}

// Voice 1 by voice 3, voice 2 by voice 1, voice 3 by voice 2, each silencing its modulator.
void RingModulate() {
  constexpr int kModulator[kVoices] = {2, 0, 1};
  for (int v = 0; v < kVoices; ++v) {
    if ((SIDvoice[v].Ctrl & 0x14) != 0x14) continue;
    const int m = kModulator[v];
    for (int j = 0; j < kFrameSamples; ++j) {
      Sample(v, j) *= Sample(m, j);
      Sample(m, j) = 0;
    }
  }
}

void FilterVoices() {
  for (int v = 0; v < kVoices; ++v) {
    if (!((SIDfiltRoute >> v) & 1)) continue;
    if (SIDfiltMode & 1) VoiceLowPass(v);
    if (SIDfiltMode & 4) VoiceHighPass(v);
  }
}

void MixVoices() {
  for (int j = 0; j < kFrameSamples; ++j) {
    const float sum = Sample(0, j) + Sample(1, j) + Sample(2, j);
    SIDout[j] = static_cast<int16_t>(numeric::RoundHalfEven(static_cast<double>(sum) * SIDvol * 16));
  }
}

// A 16-bit integer in the text, or nothing.
std::optional<int> ShortInteger(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  while (end && *end == ' ') ++end;
  if (end == text.c_str() || *end != '\0' || value < -32768 || value > 32767) return std::nullopt;
  return static_cast<int>(value);
}

// A failure (a pass count that is not a number, a value that does not fit a sample) skips the rest.
void ExperimentalFilters() {
  const auto passes = ShortInteger(Controls::FSID::Text1);
  if (!passes) return;
  for (int pass = 0; pass <= *passes; ++pass) {
    if (Controls::FSID::Check1 && !PostHighPass()) return;
    if (Controls::FSID::Check2 && !PostLowPass()) return;
    if (Controls::FSID::Check3 && !PostButterfly()) return;
  }
}

void DrawLevelPlot() {
  PlotX = WobFreq / 12;
  double total = 0;
  for (int16_t s : SIDout) total += std::abs(static_cast<int>(s));
  PlotLevel = static_cast<float>(2 * total / 440);
  PIC2.from = PIC2.cleared ? SoundFX::ScopePoint{} : PIC2.to;
  PIC2.to = {PlotX, static_cast<float>(kPlotHeight) - PlotLevel - 4};
}

void DrawScopes() {
  for (int v = 0; v < kVoices; ++v) {
    Pic1[v].Clear(SoundFX::kScopeGreen);
    for (int n = 0; n < kScopePoints; ++n) Pic1[v].LineTo(static_cast<float>(n), 10 * Sample(v, n) + 32);
  }
}

}  // namespace

void SIDRender() {
  PlayDumpRecord();
  SIDDecode();
  if (SIDvol == 0) {   // a silent frame freezes every oscillator and envelope and leaves the window alone
    SIDout = SoundFX::Silence;
    return;
  }
  PIC2.cleared = false;
  if (Controls::FSID::Check4) Sweep();
  auto sync = SyncSetUp();
  for (int v = 0; v < kVoices; ++v) RenderVoice(v, sync[v]);
  if (Controls::FSID::Check10) RingModulate();
  if (Controls::FSID::Check7) FilterVoices();
  MixVoices();
  ExperimentalFilters();
  DrawLevelPlot();
  DrawScopes();
  if (FrameShown) FrameShown();
  hooks::Yield();
}

}  // namespace MSID
