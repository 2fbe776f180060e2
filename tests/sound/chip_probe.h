// Measuring a chip's frames from outside: edges of a rendered block, and the shared generator's draws.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/random.h"

namespace tvc_test {

// Rising zero crossings of a stream of frames.
inline int RisingEdges(const std::vector<int16_t>& s) {
  int edges = 0;
  for (size_t i = 1; i < s.size(); ++i) edges += s[i - 1] < 0 && s[i] > 0;
  return edges;
}

// How many numbers the shared generator has handed out since it was seeded with `seed`, found from the next
// three it gives (so the generator moves on); -1 when that is more than `limit`.
inline int DrawsSince(uint32_t seed, int limit) {
  const float next[3] = {numeric::Rnd(), numeric::Rnd(), numeric::Rnd()};
  numeric::Reseed(seed);
  std::vector<float> sequence(static_cast<size_t>(limit) + 3);
  for (float& v : sequence) v = numeric::Rnd();
  for (int n = 0; n <= limit; ++n) {
    if (sequence[n] == next[0] && sequence[n + 1] == next[1] && sequence[n + 2] == next[2]) return n;
  }
  return -1;
}

}  // namespace tvc_test
