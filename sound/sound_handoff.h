// The sound hand-off between the earlier build and the sound player: the two blocks and the states of the flag.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace SoundHandoff {

constexpr const char* kBlockName = "MMDemo";    // one WavBlock, 100 ms of sound
constexpr int32_t kBlockSize = SoundFX::kBlockBytes;
constexpr const char* kFlagName = "MMDemo2";    // the one-byte hand-shake state
constexpr int32_t kFlagSize = 1;

// Each move has one writer: the player moves Idle to Requested and Ready to Idle, the emulator
// Requested to Ready. The block is written only in Requested and read only in Ready.
constexpr uint8_t kIdle = 0;        // nothing wanted; a freshly created block reads so
constexpr uint8_t kRequested = 1;   // the player asks for a block
constexpr uint8_t kReady = 2;       // a block lies in "MMDemo"

}  // namespace SoundHandoff
