// The sound card's SAA1099: six square-wave tone channels with stereo amplitudes, two noise and two
// envelope generators. Ports 0x32, 0x33, 0xFE and 0xFF reach SAAOut; an odd port writes the address latch,
// an even one the register it selects. SAARender computes one 20 ms frame (441 samples at 22050 Hz) into
// SAAoutL and SAAoutR, levels 0 to 120, which the mixer adds at the weight 1.0. The synthesis is the
// emulator's own simplification of the chip: tones, noise and envelopes as phase accumulators, the external
// envelope clock stored but unused.
#pragma once

#include <array>
#include <cstdint>

#include "sound/sound_cells.h"

namespace saa {

constexpr int kChannels = 6;
constexpr int kFreqEntries = 2048;    // octave * 256 + tone number

// Offsets of one envelope generator's five fields in SAAenv (generator 1 at + kEnvFields).
enum EnvField { kEnvEnable = 0, kEnvInvertRight = 1, kEnvExternalClock = 2, kEnvMode = 3, kEnvResolution = 4 };
constexpr int kEnvFields = 5;

// Registers.
inline uint8_t SAAaddr = 0;                       // address latch, 0 to 31
inline std::array<uint8_t, 12> SAAamp{};          // c: left amplitude of channel c, c + 6: right (0 to 15)
inline std::array<uint8_t, 12> SAAtone{};         // 2c: tone number of channel c, 2c + 1: its octave
inline std::array<uint8_t, 12> SAAen{};           // 2c: tone enable of channel c, 2c + 1: noise enable
inline std::array<uint8_t, 2> SAAnoiseClk{};      // clock select of noise generator 0 and 1 (0 to 3)
inline std::array<uint8_t, 10> SAAenv{};          // five EnvField entries per envelope generator
inline uint8_t SAAallOn = 0;                      // register 28 bit 0
inline uint8_t SAAresetReq = 0;                   // register 28 bit 1
inline uint8_t SAAsilent = 0;                     // 1 when the last frame was silent
inline std::array<int32_t, kFreqEntries> SAAfreqTab{};   // whole hertz

// Render state kept across frames.
inline std::array<double, 12> SAAphase{};         // c: tone phase of channel c, c + 6: its state (0 or 255)
inline std::array<float, 4> SAAenvPhase{};        // 0, 1: phases of the repetitive envelope modes

// Work blocks of one frame, cleared at its start: channel c, sample k at k * 6 + c, or sample k.
using ChannelBlock = std::array<uint8_t, kChannels * SoundFX::kFrameSamples>;
using LevelBlock = std::array<uint8_t, SoundFX::kFrameSamples>;
inline ChannelBlock SAAsquare{};                  // tone states, 0 or 255
inline ChannelBlock SAAmixL{};                    // channel levels, left
inline ChannelBlock SAAmixR{};                    // channel levels, right
inline LevelBlock SAAnoise0{};                    // noise bytes of generator 0 (channels 0 to 2)
inline LevelBlock SAAnoise1{};                    // noise bytes of generator 1 (channels 3 to 5)
inline LevelBlock SAAenv0Buf{};                   // envelope 0 levels, 0 to 250 (acts on channel 2)
inline LevelBlock SAAenv1Buf{};                   // envelope 1 levels, 0 to 250 (acts on channel 5)

inline SoundFX::SampleBlock SAAoutL{};            // its output frame, mixed by SoundMix
inline SoundFX::SampleBlock SAAoutR{};            // its output frame, mixed by SoundMix

void SAAInit();                               // power-on: the frequency table from the "SAAT" resource
void SAAReset();                              // hardware reset: clears the registers (not SAAallOn, the noise clocks)
void SAAOut(uint8_t port, uint8_t value);     // a write from the machine, dropped while the window is in "Manual"
void SAAWrite(uint8_t port, uint8_t value);   // the register decoder
void SAARender();                             // one frame into SAAoutL and SAAoutR

}  // namespace saa
