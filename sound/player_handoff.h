// The earlier build's end of every fifth frame: the finished block goes to the sound player through
// "MMDemo" once the player has asked for it in "MMDemo2" (sound/sound_handoff.h), and the player's
// requests pace the emulation.
#pragma once

#include <functional>

namespace SoundHandOff {

// A player asks every 100 ms; one that has not asked within this many 1 ms polls is taken to be gone.
constexpr int kWaitLimitPolls = 1000;

// Set when a wait ran out: until the player asks again the hand-off looks at the state once per block
// and never waits, so the machine goes on (unpaced) without a player.
inline bool PlayerAbsent = false;

// One poll of the wait; when empty it sleeps 1 ms without letting window events run.
inline std::function<void()> PollWait;

enum class Outcome {
  Max,          // "Max" is checked: nothing handed over, nothing waited for
  Delivered,    // the block is in "MMDemo" and the state is 2
  Refused,      // the state byte held a value no side writes
  NoPlayer,     // no request came; the block stays with the emulator
  NoBlocks,     // the blocks could not be made at start-up
};

// Called by the run loop when SndFrame has reached 5; the loop sets SndFrame to 0 afterwards.
Outcome SoundSync();

}  // namespace SoundHandOff
