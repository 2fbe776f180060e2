// The sound card's SN76489: ports 0x30 and 0xFD reach SNOut. Three square-wave tones and one noise channel,
// each with a 4-bit attenuation; no address latch, every byte is a latch, data, attenuation or noise byte.
// SNRender makes one 20 ms frame of 441 samples into SNout (mixed at 0.1) and, in the fifth frame of a
// block, the four oscilloscope traces of the window FSN76489. A tone of period N is a square wave of
// 3579545 / N / 32 hertz; the noise takes a fresh random level at each tick of its clock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "sound/scope_trace.h"
#include "sound/sound_cells.h"

namespace Sn76489 {

void SNInit();                               // power-on: as SNReset
void SNReset();                              // hardware reset: every attenuation 15, the chip silent
void SNOut(uint8_t port, uint8_t value);     // a write from the machine; dropped while "Manual" is checked
void SNWrite(uint8_t port, uint8_t value);   // the register decoder; the port is not used
void SNRender();                             // one frame into SNout

constexpr int kChannels = 4;                 // tones 0 to 2, then the noise
constexpr int kNoise = 3;

struct Channel {
  int32_t Hi = 0;    // high six bits of the 10-bit tone period; for the noise its rate 0 to 3
  int32_t Lo = 0;    // low four bits of the tone period
  uint8_t Att = 15;  // attenuation: 0 loudest, 15 off
  uint8_t Fb = 0;    // noise only: 4 while the periodic restart (bit 2 of the noise control) is on
};

inline std::array<Channel, kChannels> SNchan{};
inline uint8_t SNlatch = 0;                  // tone channel that the next data byte goes to
inline uint8_t SNnoiseTick = 1;              // frame counter 1 to 10 of the periodic noise restart
inline std::array<float, kChannels> SNphase{};
inline std::array<int32_t, kChannels> SNstate{};        // output half of each channel, 0 or 1
inline std::array<int16_t, kChannels * SoundFX::kFrameSamples> SNwave{};   // sample k of channel c at k * 4 + c
inline uint8_t SNsilent = 1;                 // 1 when the last frame was silent
inline SoundFX::SampleBlock SNout{};         // its output frame, mixed by SoundMix

// The state the shared generator restarts from every tenth rendered frame while the periodic restart is on.
constexpr uint32_t kPeriodicNoiseSeed = 0x76489;

// The window's oscilloscopes "TONE 1", "TONE 2", "TONE 3", "NOISE 1"; drawn in the fifth frame of a block.
inline std::array<SoundFX::ScopeTrace, kChannels> Pic1{};
// Told after each drawing of the oscilloscopes; the window installs it.
inline std::function<void()> ScopeDrawn;

// The tone period N = Hi * 16 + Lo of a tone channel, and the clock that a period gives: the whole
// part of 3579545 / N / 32, period 0 counting as 1. The renderer plays it at most at 11000.
int32_t TonePeriod(int channel);
int32_t ClockOf(int32_t period);

}  // namespace Sn76489
