// A powered-on machine with flat RAM at every address, for running single instructions.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "machine/controls.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/run_control.h"
#include "machine/state.h"
#include "machine_fixture.h"

namespace tvc_test {

class CpuFixture : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
    z80::Ports[2] = 0xB0;         // RAM U0 to U3 in pages 0 to 3
    z80::RebuildPageTable();
    z80::Ports[5] = 0;            // the sound timer raises no interrupt
    HW::SoundCounter = 1 << 30;
    core::DebugMode = 0;
    core::Running = 0;
    core::QuitRequested = false;
    Controls::CPUmon::Check2 = false;
    Controls::CPUmon::Text5 = "65536";
    Controls::TVCmon::Check3 = true;
    z80::Tstates = z80::FrameT = 0;
    HW::TotalT = 0;
    z80::IFF1 = z80::IFF2 = 0;
    z80::IM = 1;
    z80::PC = 0;
    hooks::installed.SetMessageLine = [this](const std::string& text) { message_lines_.push_back(text); };
    hooks::installed.Beep = [this](int frequency, int ms) { beeps_.push_back({frequency, ms}); };
  }

  // Writes bytes into the flat RAM from an address on.
  static void Load(int32_t address, std::initializer_list<int> bytes) {
    for (int b : bytes) z80::Mem[address++ & 0xFFFF] = static_cast<uint8_t>(b);
  }

  // T-states that have passed on the frame clock, which does not wrap with Tstates.
  static int64_t Clock() { return HW::TotalT + z80::FrameT; }

  // One pass of the run loop, as the monitor's Step runs it; returns its T-states.
  static int64_t StepOnce() {
    const int64_t before = Clock();
    core::Step();
    return Clock() - before;
  }

  struct BeepCall {
    int frequency;
    int ms;
  };
  std::vector<std::string> message_lines_;
  std::vector<BeepCall> beeps_;
};

}  // namespace tvc_test
