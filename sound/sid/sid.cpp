// The SID's register file, its two ways in, the per-frame decode and the envelopes.
#include "sound/sid/sid.h"

#include <algorithm>

#include "machine/rounding.h"
#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_dump.h"

namespace MSID {

namespace {

// Times in milliseconds of each nibble; decay and release share one table.
constexpr std::array<float, 16> kAttackMs = {2, 8, 16, 24, 38, 56, 68, 80, 100, 250, 500, 800, 1000, 3000, 5000, 8000};
constexpr std::array<float, 16> kDecayMs = {6,   24,  48,   72,   114,  168,  204,   240,
                                            300, 750, 1500, 2400, 3000, 9000, 15000, 24000};

// One full ramp of the envelope over the time, scaled by one of the window's time-scale bars.
float PerSample(float milliseconds, int scale) {
  return 20.0f / (milliseconds * static_cast<float>(std::max(scale, 1)));
}

}  // namespace

void SIDInit() { DumpInput::OpenDefault(); }

void SIDReset() {
  SIDreg.fill(0);
  ADSRphase.fill(0);
  GateNow.fill(0);
  GatePrev.fill(0);
  SIDphase.fill(0);
}

void SIDOut(uint8_t port, uint8_t value) { SIDWrite(port, value); }

// The latch is never masked; a write while it points past the register file changes nothing.
void SIDWrite(uint8_t port, uint8_t value) {
  if ((port & 1) == 0) {
    SIDaddr = value;
  } else if (SIDaddr < kRegisters) {
    SIDreg[SIDaddr] = value;
  }
}

void SIDCardOut(uint8_t reg, uint8_t value) {
  if (reg < kRegisters) SIDreg[reg] = value;
}

void SIDDecode() {
  for (int v = 0; v < kVoices; ++v) {
    const int base = 7 * v;
    SIDVoice& voice = SIDvoice[v];
    voice.Freq = static_cast<int32_t>(numeric::RoundHalfEven((SIDreg[base] + 256.0 * SIDreg[base + 1]) / 8.66));
    voice.PW = SIDreg[base + 2] + 256 * (SIDreg[base + 3] & 15);
    voice.Atk = SIDreg[base + 5] >> 4;
    voice.Dcy = SIDreg[base + 5] & 15;
    voice.Sus = SIDreg[base + 6] >> 4;
    voice.Rel = SIDreg[base + 6] & 15;
    voice.Ctrl = static_cast<uint8_t>(SIDreg[base + 4]);
    GateNow[v] = voice.Ctrl & 1;
  }
  SIDcutoff = SIDreg[0x16] * 8 + (SIDreg[0x15] & 7);
  SIDres = static_cast<uint8_t>(SIDreg[0x17] >> 4);
  SIDfiltRoute = static_cast<uint8_t>(SIDreg[0x17] & 15);
  SIDfiltMode = static_cast<uint8_t>(SIDreg[0x18] >> 4);
  SIDvol = static_cast<float>(SIDreg[0x18] & 15);
  // The rates are taken only at a gate-on edge seen between two frames.
  for (int v = 0; v < kVoices; ++v) {
    if (GateNow[v] == 1 && GatePrev[v] == 0) {
      AttackRate(v);
      DecayRate(v);
      SustainLevel(v);
      ReleaseRate(v);
      SIDvoice[v].Env = 0;
      ADSRphase[v] = kAttack;
    }
    GatePrev[v] = GateNow[v];
  }
}

void AttackRate(int v) { SIDvoice[v].AtkInc = PerSample(kAttackMs[SIDvoice[v].Atk & 15], Controls::FSID::HScroll4); }
void DecayRate(int v) { SIDvoice[v].DcyDec = PerSample(kDecayMs[SIDvoice[v].Dcy & 15], Controls::FSID::HScroll5); }
// The release takes the attack's time scale.
void ReleaseRate(int v) { SIDvoice[v].RelDec = PerSample(kDecayMs[SIDvoice[v].Rel & 15], Controls::FSID::HScroll4); }
void SustainLevel(int v) { SIDvoice[v].SusLevel = static_cast<float>(SIDvoice[v].Sus) / 15.0f; }

// A gate switched off during attack or decay is seen only once the decay reaches the sustain level.
void ADSRStep(int v) {
  SIDVoice& voice = SIDvoice[v];
  if (!Controls::FSID::Check6) {
    voice.Env = 1;
    return;
  }
  int32_t& phase = ADSRphase[v];
  if (phase == kAttack) {
    voice.Env += voice.AtkInc;
    if (voice.Env >= 1) {
      voice.Env = 1;
      phase = kDecay;
    }
    return;
  }
  if (phase == kDecay) {
    if (voice.Env > voice.SusLevel) {
      voice.Env = std::max(voice.Env - voice.DcyDec, 0.0f);
      return;
    }
    phase = kSustain;
  }
  if (phase == kSustain && (voice.Ctrl & 1)) {
    voice.Env = voice.SusLevel;
    return;
  }
  phase = kRelease;
  voice.Env = std::max(voice.Env - voice.RelDec, 0.0f);
}

}  // namespace MSID
