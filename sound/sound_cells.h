// Cells of the sound pipeline that the port dispatch, the run loop, the chips and the audio output touch.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace SoundFX {

constexpr int kSampleRate = 22050;
constexpr int kFrameSamples = 441;      // one 20 ms frame at 22050 Hz
constexpr int kBlockFrames = 5;         // frames of one 100 ms block
constexpr int kBlockBytes = kBlockFrames * kFrameSamples * 2;   // stereo, unsigned 8-bit
constexpr int kDacSlots = kFrameSamples;  // one slot per 142 T-states of a frame
constexpr int kDacSlotTstates = 142;

// One frame of one sound source, signed.
using SampleBlock = std::array<int16_t, kFrameSamples>;
// Five frames of (left, right) pairs, 128 the zero line: byte (f * 441 + i) * 2 is the left sample.
using WavBlock = std::array<uint8_t, kBlockBytes>;

inline WavBlock MixBuf{};                           // the 100 ms block being filled
inline int32_t SndFrame = 0;                        // frame slots of MixBuf already filled
inline std::array<uint8_t, kDacSlots> DacBuf{};     // 0 no event, 16 to 31 a level

inline SampleBlock TVCsndBuf{};                     // the TVC generator's frame
inline const SampleBlock Silence{};                 // what a silent chip copies into its block

// The TVC generator, from ports 4, 5 and 6 at each frame.
inline int32_t TVCsndOn = 0;     // port 5 bit 4 (0 or 16), 0 when the pitch exceeds 4080
inline int32_t TVCpitch = 0;     // (port 5 And 15) * 256 + port 4
inline int32_t TVCvolume = 0;    // (port 6 \ 4) And 15

struct Oscillator {
  float phase = 0;     // tone phase, one toggle per whole step
  int32_t state = 0;   // 0 or 1: the half of the square wave
  int32_t hold = 0;    // the last DAC level, kept until the next event
};
inline Oscillator TVCosc;        // kept from frame to frame and across mode changes

// One second of silence behind a WAVE header; the hardware monitor draws from byte 44 + 441 * WavPos.
inline std::vector<uint8_t> WavImage;
inline int32_t WavPos = 0;

// The slot of a frame position, clamped to the last slot.
inline int DacSlot(int32_t tstates) {
  const int slot = tstates / kDacSlotTstates;
  return slot < 0 ? 0 : (slot > kDacSlots - 1 ? kDacSlots - 1 : slot);
}

}  // namespace SoundFX

namespace SFX {

inline int32_t NeedData = 0;   // 1 when the audio output has asked for the next block

// Something answers the pacing wait: the audio player, or the main window's stand-in timer when
// there is no sound device. Without either (a headless machine) the emulation runs unpaced.
inline bool Paced = false;

}  // namespace SFX
