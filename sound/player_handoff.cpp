// The producer side of the sound hand-off: wait for the request, write the block, then publish it.
#include "sound/player_handoff.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "machine/controls.h"
#include "machine/state.h"
#include "sound/periodic_clock.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/sound_cells.h"
#include "sound/sound_frame.h"
#include "sound/sound_handoff.h"
#include "sound/sound_recording.h"

namespace SoundHandOff {

namespace {

static_assert(kBlockSize == SoundFX::kBlockBytes);

uint8_t ReadState() {
  uint8_t state = 0;
  core::SoundFlagMap.ReadMap(&state, kFlagSize);
  std::atomic_thread_fence(std::memory_order_acquire);
  return state;
}

constexpr auto kBlockPeriod = std::chrono::milliseconds(100);   // the played length of one block

void Poll() {
  if (PollWait) PollWait();
  else std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::chrono::steady_clock::time_point Time() { return Now ? Now() : std::chrono::steady_clock::now(); }

// Without a player, what stands in for its requests.
SoundFX::PeriodicClock absent_pace(kBlockPeriod);

// States 0 (not asked yet) and 2 (previous block not taken) are waited out; the wait never yields.
Outcome WaitForRequest() {
  for (int polls = 0;; ++polls) {
    const uint8_t state = ReadState();
    if (state == kRequested) {
      PlayerAbsent = false;
      return Outcome::Delivered;
    }
    if (state != kIdle && state != kReady) return Outcome::Refused;
    if (core::QuitRequested) return Outcome::NoPlayer;
    if (PlayerAbsent) {
      if (absent_pace.Due(Time())) return Outcome::NoPlayer;
    } else if (polls >= kWaitLimitPolls) {
      PlayerAbsent = true;
      absent_pace = SoundFX::PeriodicClock(kBlockPeriod);
      absent_pace.Due(Time());   // the pace counts from the end of this wait
      return Outcome::NoPlayer;
    }
    Poll();
  }
}

}  // namespace

Outcome SoundSync() {
  if (Controls::TScreen::xS6) return Outcome::Max;
  if (!core::SoundMap.IsOpen() || !core::SoundFlagMap.IsOpen()) return Outcome::NoBlocks;
  if (const Outcome waited = WaitForRequest(); waited != Outcome::Delivered) return waited;

  Controls::Fsaa::Label11 = std::to_string(SoundFX::SndFrame);
  for (int n = 0; n < SoundFX::kBlockFrames && SoundFX::SndFrame < SoundFX::kBlockFrames; ++n) SoundFX::SoundFrame();
  core::SoundMap.WriteMap(SoundFX::MixBuf.data(), kBlockSize);
  SoundFX::SndFrame = 0;
  SoundFX::MixRecording::Append(SoundFX::MixBuf);
  std::atomic_thread_fence(std::memory_order_release);   // the whole block before its state
  const uint8_t ready = kReady;
  core::SoundFlagMap.WriteMap(&ready, kFlagSize);
  return Outcome::Delivered;
}

}  // namespace SoundHandOff
