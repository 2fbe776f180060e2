// The wall-clock slots of the emulated frames under the audio pacing: one frame per 20 ms, kept with the output.
#pragma once

#include <chrono>

namespace SoundFX {

// Each frame of a block starts at its own slot, 20 ms after the one before. The last frame of a block
// comes 1 ms early, so the machine runs a little ahead of the output and the block-end wait for the
// output's request sets the pace: a request that comes after the slot moves the slots to its time.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFrame = std::chrono::milliseconds(20);
  static constexpr Clock::duration kBlockLead = std::chrono::milliseconds(1);
  // Slots more than this far behind are dropped (a stall, a stop, "Max"): the slots count from now.
  static constexpr Clock::duration kMostBehind = std::chrono::milliseconds(100);

  // A run starting now: its first frame ends 20 ms from now.
  void Restart(Clock::time_point now) { slot_ = now; }
  // The slot of the frame after one that did not end a block.
  Clock::time_point NextFrame(Clock::time_point now) { return Advance(now, kFrame); }
  // The slot of the frame after the last one of a block. When the block end waited for the output's
  // request past that slot, the slots count from the request's time.
  Clock::time_point NextBlock(Clock::time_point now, bool waited_for_request) {
    Advance(now, kFrame - kBlockLead);
    if (waited_for_request && slot_ < now) slot_ = now;
    return slot_;
  }

 private:
  Clock::time_point Advance(Clock::time_point now, Clock::duration step) {
    slot_ += step;
    if (slot_ + kMostBehind < now) slot_ = now + step;
    return slot_;
  }

  Clock::time_point slot_{};
};

}  // namespace SoundFX
