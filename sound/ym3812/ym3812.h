// The sound card's YM3812 as a simplified two-operator FM model: OUT 0x34 latches the register
// address, OUT 0x35 writes the register; once per frame OPLRender turns every keyed channel's
// modulator and carrier into 441 samples of OPLout. Envelopes, key scaling, tremolo, vibrato,
// rhythm mode and timers are stored in the register file but not synthesised.
#pragma once

#include <array>
#include <cstdint>

#include "sound/sound_cells.h"

namespace YM3812 {

constexpr int kChannels = 9;

struct OPLChannel {
  uint8_t KeyOn = 0;   // 0 or 32: bit 5 of 0xB0 + c
  float Freq = 0;      // Hz
};

// Modulator slot offset of each channel; its carrier sits 3 above.
constexpr std::array<uint8_t, kChannels> kSlotOffset = {0, 1, 2, 8, 9, 10, 16, 17, 18};

inline std::array<uint8_t, 256> OPLreg{};   // the register file
inline uint8_t OPLaddr = 0;                 // address latch, never cleared
inline std::array<float, 16> OPLmult{};     // multiplier per MULT nibble
inline std::array<float, 8> OPLfb{};        // feedback per FB field
inline std::array<OPLChannel, kChannels> OPLchan{};
// Per channel, the operators' registers of the 0x20, 0x40 and 0xE0 groups as decoded this frame.
inline std::array<uint8_t, kChannels> OPLmod20{}, OPLcar20{}, OPLmod40{}, OPLcar40{}, OPLmodE0{}, OPLcarE0{};
// Operator phases: kept across resets.
inline std::array<float, kChannels> OPLmodPhase{}, OPLcarPhase{};

inline SoundFX::SampleBlock OPLout{};       // its output frame, mixed by SoundMix

void OPLInit();                             // power-on: clears the registers, fills the tables
void OPLReset();                            // hardware reset: clears the registers
void OPLOut(uint8_t port, uint8_t value);   // a write to one of the chip's ports
void OPLWrite(uint8_t port, uint8_t value); // odd port: data to the latched register; even: the latch
void OPLDecode();                           // channels and operator copies from the register file
void OPLRender();                           // one frame into OPLout

}  // namespace YM3812
