// The sound hand-off between the earlier build and the sound player: the blocks "MMDemo" and "MMDemo2".
//
// "MMDemo" holds one WavBlock (100 ms: five frames of 441 left/right pairs, unsigned 8-bit, 128 the zero
// line). "MMDemo2" holds one state byte; each move has a single writer:
//   0 idle (a fresh block)   -> 1  the player asks for a block      (player)
//   1 asked                  -> 2  the block is in "MMDemo"         (emulator, after the whole block)
//   2 ready                  -> 0  the player has copied the block  (player)
// Any other value is never written; a side that reads one gives up its current attempt. The state byte
// is one indivisible byte: the writer of "MMDemo" stores it with release order, the reader loads it with
// acquire order before it reads the block. Both sides poll it every millisecond.
#pragma once

#include <cstdint>

#include "sound/sound_cells.h"

namespace SoundHandOff {

constexpr const char* kBlockName = "MMDemo";
constexpr int32_t kBlockSize = SoundFX::kBlockBytes;
constexpr const char* kFlagName = "MMDemo2";
constexpr int32_t kFlagSize = 1;

enum State : uint8_t {
  kIdle = 0,
  kRequested = 1,
  kReady = 2,
};

}  // namespace SoundHandOff
