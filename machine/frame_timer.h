// The frame stopwatch (10-microsecond units) and the millisecond tick of the redraw limit.
#pragma once

#include <cstdint>

namespace Module1 {

// Reads the high-resolution counter into QpcStart and its frequency into QpcFreq.
void TimerStart();

// Time since TimerStart in 10-microsecond units; 0 when it cannot be computed.
int32_t TimerElapsed();

// Milliseconds of a monotonic clock.
int64_t TickCount();

}  // namespace Module1
