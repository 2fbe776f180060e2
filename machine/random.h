// The program's one pseudo-random generator: uniform numbers in [0, 1), seedable.
#pragma once

#include <cstdint>

namespace numeric {

// The next number in [0, 1).
float Rnd();

// Restarts the sequence from a given state; Reseed() restarts it from the program-start state.
void Reseed(uint32_t state);
void Reseed();

}  // namespace numeric
