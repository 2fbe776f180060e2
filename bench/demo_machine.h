// The whole machine headless on the demo firmware, run for a number of frames by the real run loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/power.h"
#include "machine/run_control.h"
#include "machine/run_loop.h"
#include "machine/state.h"
#include "platform/program_folder.h"

namespace bench {

// Powers the machine on from the demo firmware's images with the sound card in, screen and border drawn.
inline void PowerOnDemoMachine() {
  hooks::installed = {};
  platform::SetProgramFolder(TVC_DEMO_FIRMWARE);
  Controls::TScreen::xio2 = true;
  Controls::CPUmon::Check5 = Controls::CPUmon::Check6 = true;
  HW::PowerOn();
}

struct DemoRun {
  double seconds;   // wall clock
  int64_t frames;   // emulated frames ended
};

// Runs until at least the given number of frames have ended; the loop stops at the first yield (the
// window system's turn) after that, which at "Max" comes only every 20 ms, so more frames may end. Every
// yield also calls on_yield.
inline DemoRun RunDemoFrames(int64_t frames, const std::function<void()>& on_yield = {}) {
  const int64_t end = frames * core::kFrameTstates;   // Run starts TotalT at 0
  int64_t ended = 0;
  hooks::installed.Yield = [end, &ended, &on_yield] {
    if (on_yield) on_yield();
    if (HW::TotalT >= end) {
      ended = HW::TotalT / core::kFrameTstates;
      core::Stop();
    }
  };
  const auto start = std::chrono::steady_clock::now();
  core::Run();
  hooks::installed.Yield = {};
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), ended};
}

}  // namespace bench
