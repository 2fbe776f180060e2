// A 24-bit linear congruential generator, cheap enough for per-sample noise.
#include "machine/random.h"

namespace numeric {

namespace {

constexpr uint32_t kStartState = 0x50000;
uint32_t state = kStartState;

}  // namespace

float Rnd() {
  state = (state * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(state) / 16777216.0f;
}

void Reseed(uint32_t new_state) { state = new_state & 0xFFFFFFu; }
void Reseed() { state = kStartState; }

}  // namespace numeric
