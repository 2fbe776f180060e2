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

// Runs until the given number of frames have ended; every yield (the window system's turn) also calls
// on_yield. Returns the wall-clock seconds.
inline double RunDemoFrames(int64_t frames, const std::function<void()>& on_yield = {}) {
  const int64_t end = HW::TotalT + frames * core::kFrameTstates;
  hooks::installed.Yield = [end, &on_yield] {
    if (on_yield) on_yield();
    if (HW::TotalT >= end) core::Stop();
  };
  const auto start = std::chrono::steady_clock::now();
  core::Run();
  hooks::installed.Yield = {};
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
