// The frame stopwatch on the monotonic clock.
#include "machine/frame_timer.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "machine/rounding.h"
#include "machine/state.h"

namespace Module1 {

namespace {

using Clock = std::chrono::steady_clock;

int64_t CounterNow() { return Clock::now().time_since_epoch().count(); }

}  // namespace

void TimerStart() {
  QpcStart = CounterNow();
  // Ticks per second from the clock's period: a nanosecond period gives 1000000000.
  QpcFreq = Clock::period::den / Clock::period::num;
}

int32_t TimerElapsed() {
  QpcNow = CounterNow();
  if (QpcFreq <= 0) return 0;
  // Ticks times 100000 divided by ticks per second gives 10-microsecond units: 2500000 ns at
  // 1000000000 per second is 250.
  const double units = static_cast<double>(QpcNow - QpcStart) * 100000.0 / static_cast<double>(QpcFreq);
  // A value that is not finite or does not fit in int32_t gives 0 rather than an out-of-range
  // conversion.
  if (!std::isfinite(units) || units < std::numeric_limits<int32_t>::min() ||
      units > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(numeric::RoundHalfEven(units));
}

int64_t TickCount() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

}  // namespace Module1
