// The earlier build's end of every fifth frame: the finished block goes to the sound player through
// "MMDemo" once the player has asked for it in "MMDemo2" (sound/sound_handoff.h), and the player's
// requests pace the emulation.
#pragma once

#include <chrono>
#include <functional>

namespace SoundHandOff {

// A player asks every 100 ms; one that has not asked within this many 1 ms polls is taken to be gone.
constexpr int kWaitLimitPolls = 1000;

// Set when a wait ran out: until the player asks again the hand-off keeps the machine to the clock
// instead, one block per 100 ms of wall-clock time, still looking for a request at every poll.
inline bool PlayerAbsent = false;

// One poll of the wait; when empty it sleeps 1 ms without letting window events run.
inline std::function<void()> PollWait;

// The wall clock of the pace without a player; when empty the steady clock.
inline std::function<std::chrono::steady_clock::time_point()> Now;

enum class Outcome {
  Max,          // "Max" is checked: nothing handed over, nothing waited for
  Delivered,    // the block is in "MMDemo" and the state is 2
  Refused,      // the state byte held a value no side writes
  NoPlayer,     // no request came (without a player: the block's 100 ms have passed); the block stays
  NoBlocks,     // the blocks could not be made at start-up
};

// Called by the run loop when SndFrame has reached 5; the loop sets SndFrame to 0 afterwards.
Outcome SoundSync();

}  // namespace SoundHandOff
