// The "Osc" drawing of a played 100 ms block: both channels as points in the pictures PL and PR.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sound/scope_trace.h"

namespace SoundFX {

// The pictures' own scale: x = i / 20 for the block's byte i, y = 62 - sample / 4.
constexpr float kBlockScopeWidth = 221;
constexpr float kBlockScopeHeight = 64;

struct BlockScopes {
  std::vector<ScopePoint> PL;   // left channel
  std::vector<ScopePoint> PR;   // right channel

  // Clears both pictures and sets one point per stereo pair of the block.
  void Draw(std::span<const uint8_t> block);
};

}  // namespace SoundFX
