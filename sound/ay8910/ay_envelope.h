// The AY-3-8910's sixteen envelope shapes as one step of the envelope phase per sample.
#pragma once

#include <cstdint>

namespace m8910 {

// Advances the envelope phase by step and answers the level (0 to 1) of shape 0 to 15. A shape that ends
// its ramp sets step to 0, so the level stays for the rest of the frame.
float EnvelopeStep(int32_t shape, float& phase, double& step);

}  // namespace m8910
