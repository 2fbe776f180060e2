// The frame pipeline: render, mix, and wait for the audio output every fifth frame.
#include "sound/sound_frame.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/state.h"
#include "sound/fdxf.h"
#include "sound/frame_clock.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/sound_cells.h"
#include "sound/sound_chips.h"
#include "sound/sound_mix.h"
#include "sound/sound_recording.h"
#include "sound/tvc_sound.h"
#include "sound/wav_file.h"

namespace SoundFX {

namespace {

FrameClock frame_clock;
bool waited_for_request = false;   // the last block end waited for the output's request

}  // namespace

void SoundInit() {
  WavHeader(1, kSampleRate, 1.0f);
  WavPos = 0;
  DacBuf.fill(0);
}

void SoundFrame() {
  TVCSound();
  if (Controls::TScreen::xio2) {
    for (const SoundChip& chip : kSoundChips) chip.Render();
  }
  SoundMix();
  ++SndFrame;
}

bool FramesPaced() { return SFX::Paced && !Controls::TScreen::xS6; }

void FrameWait() {
  if (!FramesPaced()) return;
  const auto now = FrameClock::Clock::now();
  const auto slot = SndFrame == 0 ? frame_clock.NextBlock(now, waited_for_request) : frame_clock.NextFrame(now);
  waited_for_request = false;
  for (auto t = now; t < slot && !core::QuitRequested; t = FrameClock::Clock::now()) {
    hooks::Yield();
    std::this_thread::sleep_for(std::min<FrameClock::Clock::duration>(slot - t, std::chrono::milliseconds(1)));
  }
}

void RestartFrameSlots() {
  frame_clock.Restart(FrameClock::Clock::now());
  waited_for_request = false;
}

void SoundSync() {
  if (!FramesPaced()) return;
  waited_for_request = SFX::NeedData == 0;
  while (SFX::NeedData == 0) {
    if (core::QuitRequested) return;
    hooks::Yield();
    FDXF::PollPlayer();
    if (SFX::NeedData != 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Controls::Fsaa::Label11 = std::to_string(SndFrame);
  SFX::NeedData = 0;
  // A run nested in the wait (the monitor's Step) may have started a new block: fill it up.
  for (int n = 0; n < kBlockFrames && SndFrame < kBlockFrames; ++n) SoundFrame();
  SndFrame = 0;
  MixRecording::Append(MixBuf);
}

}  // namespace SoundFX
