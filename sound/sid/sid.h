// The sound card's SID 6581: ports 0x38 and 0x39 reach SIDOut, the SID card's 0xE0 to 0xF8 SIDCardOut.
// OUT 0x38 latches a register number, OUT 0x39 writes the latched register; the card's 25 ports write
// registers 0 to 0x18 directly. Once per frame SIDRender decodes the registers into three voices (phase
// accumulators at 22050 Hz, a voice playing Freq / 2 hertz), steps their linear envelopes, applies sync,
// ring modulation and the one-pole voice filters, and sums them into SIDout (mixed at 0.1). Band-pass,
// switching voice 3 off, resonance and oscillator read-back are not modelled.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "sound/scope_trace.h"
#include "sound/sound_cells.h"

namespace MSID {

constexpr int kRegisters = 0x1D;   // registers 0x00..0x1C
constexpr int kVoices = 3;

struct SIDVoice {
  int32_t Freq = 0;      // the 16-bit frequency value / 8.66, rounded
  uint8_t Ctrl = 0;      // 7 noise, 6 pulse, 5 saw, 4 triangle, 2 ring, 1 sync, 0 gate
  int32_t Atk = 0, Dcy = 0, Sus = 0, Rel = 0;
  float AtkInc = 0, DcyDec = 0, RelDec = 0;   // per-sample envelope changes
  float SusLevel = 0;    // 0..1
  int32_t PW = 0;        // pulse width 0..4095
  float Env = 0;         // envelope level 0..1
};

enum ADSRPhase : int32_t { kAttack = 0, kDecay = 1, kSustain = 2, kRelease = 3 };

inline std::array<int32_t, kRegisters> SIDreg{};
inline uint8_t SIDaddr = 0;           // the whole byte last written to the select port
inline std::array<SIDVoice, kVoices> SIDvoice{};
inline std::array<float, kVoices> SIDphase{};
inline std::array<float, kVoices> SIDnoise{};
// The frame's per-voice samples, voice v of sample j at v + 3 * j.
inline std::array<float, SoundFX::kFrameSamples * kVoices> SIDvoiceBuf{};
inline int32_t SIDcutoff = 0;
inline uint8_t SIDres = 0;
inline uint8_t SIDfiltRoute = 0;
inline uint8_t SIDfiltMode = 0;
inline float SIDvol = 0;
inline std::array<int32_t, kVoices> ADSRphase{};
inline std::array<int32_t, kVoices> GateNow{};
inline std::array<int32_t, kVoices> GatePrev{};
inline std::array<float, kVoices> LPout{}, LPin{}, HPout{}, HPin{};
inline float BFout = 0, BFin = 0;
inline float WobFreq = 0;
inline float PlotX = 0, PlotLevel = 0;
inline SoundFX::SampleBlock SIDout{};   // its output frame, mixed by SoundMix

void SIDInit();                               // power-on: reopens the default dump "ninja.txt"
void SIDReset();                              // registers, envelope phases, gates and phases to 0
void SIDOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void SIDWrite(uint8_t port, uint8_t value);   // odd port: the latched register; even port: the latch
void SIDCardOut(uint8_t reg, uint8_t value);  // SID card register 0 to 0x18
void SIDDecode();                             // registers to voices, filter fields and gate edges
void SIDRender();                             // one frame into SIDout

// Envelope operations on voice v.
void AttackRate(int v);
void DecayRate(int v);
void ReleaseRate(int v);
void SustainLevel(int v);
void ADSRStep(int v);

// Filters of one voice's frame in SIDvoiceBuf, and the experimental filters of SIDout in place;
// a post filter returns false when a value it made does not fit a sample (the rest keep theirs).
void VoiceLowPass(int v);
void VoiceHighPass(int v);
bool PostHighPass();
bool PostLowPass();
bool PostButterfly();

// The window's pictures as the renderer draws them in every sounding frame: the voice scopes Pic1(0..2),
// and the level plot PIC2 as one line per frame from its pen to the new point.
inline std::array<SoundFX::ScopeTrace, kVoices> Pic1{};
struct PlotLine {
  bool cleared = false;   // the sweep wrapped in this frame: the picture was cleared, its pen at (0, 0)
  SoundFX::ScopePoint from, to;
};
inline PlotLine PIC2;
constexpr int kPlotHeight = 200;   // height of PIC2 in pixels
// Told at the end of every sounding frame (the register display and the repaint), before the yield.
inline std::function<void()> FrameShown;

}  // namespace MSID
