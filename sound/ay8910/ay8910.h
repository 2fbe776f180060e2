// The sound card's AY-3-8910: port 0x3A (even) sets the address latch, port 0x3B (odd) writes the latched
// register. Three square-wave tones, one noise generator and one envelope behind registers R0 to R15;
// AYRender makes one 20 ms frame of 441 samples into AYout (mixed at 1.0) and, in the fifth frame of a
// block, the display of the window T8910. Each tone is a +-1 square wave, the noise a random level held
// between its clock ticks, the envelope a level 0 to 1 computed per sample from its phase.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "sound/scope_trace.h"
#include "sound/sound_cells.h"

namespace m8910 {

void AYInit();                               // power-on: the volume table, then AYReset
void AYReset();                              // hardware reset: every register 0, R7 0xFF (all off)
void AYOut(uint8_t port, uint8_t value);     // a write from the machine
void AYWrite(uint8_t port, uint8_t value);   // even port: address latch; odd port: the latched register
void AYRender();                             // one frame into AYout

constexpr int kRegisters = 16;
enum Source { kA = 0, kB = 1, kC = 2, kNoise = 3, kEnvelope = 4, kSources = 5 };

struct Channel {
  int32_t frequency = 0;   // in hertz, as played (at most 11000)
  int32_t period = 0;
  float value = 0;         // A to C: amplitude factor; noise: its current value; envelope: its current level
  int32_t mask = 0;        // A to C: the mixer bits of R7 that enable it (a clear bit enables)
  int32_t shape = 0;       // envelope only
};

// R1, R3, R5 and R6 are masked in place at each frame; every channel is off until the machine writes R7.
inline std::array<int32_t, kRegisters> AYreg = {0, 0, 0, 0, 0, 0, 0, 0xFF};
inline uint8_t AYaddr = 0;                        // takes the whole byte; a data write above R15 is dropped
inline std::array<float, 16> AYvolTab{};          // entry n = 0.75^(15 - n), entry 0 = 0
inline std::array<Channel, kSources> AYchan{};
inline std::array<float, kSources> AYphase{};     // kept across frames
inline std::array<std::array<float, kSources>, SoundFX::kFrameSamples> AYwave{};   // per sample: A, B, C, noise, envelope
inline int32_t AYenvUsers = 0;                    // (R8 And 16) + (R9 And 16) + (R10 And 16) at the last frame
inline uint8_t AYsilent = 0;                      // 1 when the last frame was silent
inline SoundFX::SampleBlock AYout{};              // its output frame, mixed by SoundMix

// What the window T8910 shows, written in the fifth frame of a block when the frame is not silent.
struct WindowView {
  std::array<SoundFX::ScopeTrace, kSources> Pic1{};   // "TONE 1" to "TONE 3", "NOISE", "ENVELOPE"
  std::array<int32_t, kSources> Label6{};             // their frequencies in hertz
  std::array<bool, 3> Label5{};                       // "T": the channel's tone is on
  std::array<bool, 3> Label8{};                       // "N": the channel's noise is on
  std::array<bool, 3> Label9{};                       // "E": the channel follows the envelope
  int32_t Label10 = 0;                                // the envelope shape, shown in each tone frame and in Label11
};
inline WindowView AYview{};
// Told after each update of AYview; the window installs it.
inline std::function<void()> ViewUpdated;

}  // namespace m8910
