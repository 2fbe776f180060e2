// A wall-clock cadence kept to the clock: due once per period, measured from the first tick, without drift.
#pragma once

#include <chrono>
#include <optional>

namespace SoundFX {

class PeriodicClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PeriodicClock(Clock::duration period) : period_(period) {}

  // True at the first call and then once per period; the next due time moves by whole periods, so late
  // ticks do not push it. After a stall of more than a period the missed ticks are dropped, not made up.
  bool Due(Clock::time_point now) {
    if (!next_) {
      next_ = now + period_;
      return true;
    }
    if (now < *next_) return false;
    *next_ += period_;
    if (now >= *next_) next_ = now + period_;
    return true;
  }

 private:
  Clock::duration period_;
  std::optional<Clock::time_point> next_;
};

}  // namespace SoundFX
