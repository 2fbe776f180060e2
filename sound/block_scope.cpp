// The "Osc" drawing of a played block, shared by the sound output window and the sound player.
#include "sound/block_scope.h"

namespace SoundFX {

void BlockScopes::Draw(std::span<const uint8_t> block) {
  PL.clear();
  PR.clear();
  for (size_t i = 0; i + 1 < block.size(); i += 2) {
    const float x = static_cast<float>(i) / 20.0f;
    PL.push_back({x, 62.0f - static_cast<float>(block[i]) / 4.0f});
    PR.push_back({x, 62.0f - static_cast<float>(block[i + 1]) / 4.0f});
  }
}

}  // namespace SoundFX
