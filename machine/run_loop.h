// The emulation loop: one instruction per pass, requests, the TVC's interrupt sources, frame ends.
#pragma once

#include <cstdint>

namespace core {

constexpr int32_t kFrameTstates = 62500;   // one 20 ms frame at 3.125 MHz

// Runs passes while Running is 1; returns after the pass in which it stopped being 1.
// Enter it only through the run controls (machine/run_control.h).
void RunLoop();

// How many calls of RunLoop are active (a Step may run nested inside a running loop).
int RunLoopDepth();

// The interrupt entries, called by the loop only.
void TakeNMI();
void TakeINT();

}  // namespace core
