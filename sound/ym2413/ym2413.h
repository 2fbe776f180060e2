// The sound card's YM2413 as a crude model: OUT 0x3C latches the register address (six bits), OUT 0x3D
// writes the register; once per frame OPLLRender makes each channel a three-level wave (the sine of its
// phase rounded to -1, 0 or +1) times its volume nibble and key-on bit, sums the nine into OPLLout and
// refreshes the window. Instruments, envelopes, rhythm mode and the custom instrument are not synthesised.
#pragma once

#include <array>
#include <cstdint>

#include "sound/sound_cells.h"

namespace YM2413 {

constexpr int kChannels = 9;

struct OPLLChannel {
  float Freq = 0;    // Hz
  float KeyOn = 0;   // 0 or 1
  float Vol = 0;     // 0..15
};

inline std::array<uint8_t, 64> OPLLreg{};     // the register file
inline uint8_t OPLLaddr = 0;                  // address latch, 0..63, never cleared
inline std::array<OPLLChannel, kChannels> OPLLchan{};
inline std::array<float, kChannels> OPLLphase{};   // kept across resets
// The frame's per-channel samples, channel c of sample j at c + 9 * j.
inline std::array<int16_t, SoundFX::kFrameSamples * kChannels> OPLLwave{};

inline SoundFX::SampleBlock OPLLout{};        // its output frame, mixed by SoundMix

void OPLLInit();                               // power-on: clears the registers
void OPLLReset();                              // hardware reset: clears the registers
void OPLLOut(uint8_t port, uint8_t value);     // a write to one of the chip's ports
void OPLLWrite(uint8_t port, uint8_t value);   // odd port: data to the latched register; even: the latch
void OPLLRender();                             // one frame into OPLLout, then the window's refresh

}  // namespace YM2413
