// The run loop: fetch and dispatch, requests, sound timer, cursor interrupt, frame end, breakpoint.
#include "machine/run_loop.h"

#include <charconv>
#include <limits>
#include <string>

#include "display/light_pen.h"
#include "display/screen_refresh.h"
#include "display/timeline.h"
#include "machine/controls.h"
#include "machine/executors.h"
#include "machine/flags.h"
#include "machine/frame_timer.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/power.h"
#include "machine/state.h"
#include "sound/sound_cells.h"
#include "sound/player_handoff.h"
#include "sound/sound_frame.h"

namespace core {

namespace {

using namespace z80;

constexpr int32_t kRedrawLimitMs = 20;
constexpr int32_t kSoundBlockFrames = 5;

int depth = 0;

struct DepthGuard {
  DepthGuard() { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

[[noreturn]] void UnknownPrefix() {
  hooks::ShowMessage(std::to_string(Prefix) + "=Unknown prefix", "CPU ERROR!");
  hooks::EndProgram();
}

// A pass that starts with a prefix already recorded continues that instruction.
void ExecPrefixed() {
  switch (Prefix) {
    case 0xCB: ExecCB(); break;
    case 0xED: ExecED(); break;
    case 0xDD: ExecDD(); break;
    case 0xFD: ExecFD(); break;
    case 0xDDCB: ExecDDCB(); break;
    case 0xFDCB: ExecFDCB(); break;
    default: UnknownPrefix();
  }
}

// One whole instruction: a prefix calls the executor of the bytes after it within the same call.
void FetchAndExecute() {
  OpCode = MemRead(static_cast<uint16_t>(PC));
  if (Prefix == 0) [[likely]] {
    ExecBase();
  } else {
    ExecPrefixed();
  }
}

// A request taken while halted leaves the HALT byte first.
void LeaveHalt() {
  if (Halted != 0) {
    Halted = 0;
    PC = (PC + 1) & 0xFFFF;
  }
}

void ServeRequests() {
  if ((ResetReq | NmiReq) != 0) [[unlikely]] {
    LeaveHalt();
    if (ResetReq != 0) {
      HW::HwReset();
    } else {
      TakeNMI();
    }
  } else if (IntReq == 1 && IFF1 == 1) [[unlikely]] {
    LeaveHalt();
    TakeINT();
  }
}

// The TVC sound timer counts down in units of 16 T-states; its expiry may raise the TVC interrupt.
void SoundTimer(int32_t dt) {
  HW::SoundCounter -= dt;
  if (HW::SoundCounter > 0) [[likely]] return;
  HW::SoundCounter = (4096 - (Ports[5] & 15) * 256 - Ports[4]) * 16;
  if (Controls::TVCmon::Check3 && (Ports[5] & 0x20) != 0) Ports[0x59] &= ~0x10;
}

// The CRTC cursor position raises the TVC interrupt when the beam reaches it.
void CursorInterrupt() {
  const auto& crtc = HW::CRTCReg;
  // FrameT * 100 / 1360 is the cursor row's count or one more: FrameT * 100 in [row, row + 2) * 1360.
  // The row is past 392, so this test, the rarest to pass, also holds FrameT past 392.
  const int32_t row = ((crtc[14] & 15) * 256 + crtc[15] + 392) * 1360;
  if (crtc[10] >= 4 || static_cast<uint32_t>(FrameT * 100 - row) >= 2 * 1360) return;
  if (FrameT >= crtc[6] * 1360 || FrameT - CursorIrqT <= 0) return;
  Ports[0x59] &= ~0x10;
  CursorIrqT = FrameT;
}

struct RedrawClock {
  bool redrawn = false;   // the first frame end of every call redraws
  int64_t last_tick = 0;
};

void RedrawScreen() {
  Screen::redraw();
  Timeline::PALchNull();
}

// The earlier build paces its redraws by emulated time: the second and fourth frame of every
// five-frame sound block, with the window system let in before and after.
void EarlierFrameRedraw() {
  hooks::Yield();
  if (SoundFX::SndFrame == 1 || SoundFX::SndFrame == 3) RedrawScreen();
  hooks::Yield();
}

void FrameEnd(RedrawClock& clock) {
  FrameT -= kFrameTstates;
  CursorIrqT = FrameT;
  Controls::TScreen::FrameGauge = Module1::TimerElapsed();
  Module1::TimerStart();
  HW::TotalT += kFrameTstates;
  LightPen::LPENRefresh();
  if (EarlierBuild) {
    EarlierFrameRedraw();
  } else if (SoundFX::FramesPaced() || !clock.redrawn ||
             Module1::TickCount() - clock.last_tick >= kRedrawLimitMs) {
    // Paced frames each have their own 20 ms, so each is shown; unpaced ones at most every 20 ms.
    RedrawScreen();
    hooks::Yield();
    clock.redrawn = true;
    clock.last_tick = Module1::TickCount();
  }
  if (SoundFX::SndFrame < kSoundBlockFrames) SoundFX::SoundFrame();
  if (SoundFX::SndFrame == kSoundBlockFrames) {
    if (EarlierBuild) SoundHandOff::SoundSync();
    else SoundFX::SoundSync();
    SoundFX::SndFrame = 0;
  }
  if (!EarlierBuild) SoundFX::FrameWait();
}

// The break address box holds decimal text; it is read as a number only when it changes.
int64_t BreakAddress() {
  static std::string parsed_text;
  static int64_t value = 0;
  const std::string& text = Controls::CPUmon::Text5;
  if (text != parsed_text) {
    parsed_text = text;
    value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin != end && *begin == ' ') ++begin;
    if (begin != end && *begin == '+') ++begin;
    std::from_chars(begin, end, value);   // leading digits; no number reads as 0
  }
  return value;
}

bool AtBreakpoint() {
  return DebugMode != 0 && Controls::CPUmon::Check2 && BreakAddress() == PC;
}

// The Z80 monitor's count is live in the earlier build only; past its range it starts again at 0.
void CountInstruction() { InstCount = InstCount == std::numeric_limits<int32_t>::max() ? 0 : InstCount + 1; }

}  // namespace

int RunLoopDepth() { return depth; }

void TakeNMI() {
  IFF2 = IFF1;
  IFF1 = 0;
  NmiReq = 0;
  PushPair(PC >> 8, PC & 0xFF);
  PC = 0x66;
  Tstates += 11;
  R += 1;
}

void TakeINT() {
  IFF1 = IFF2 = 0;
  if (IM == 1) {
    Rst38();
  } else {
    hooks::ShowMessage("IM MODE 0 or 2 not allowed!");
    Running = 0;
  }
}

void RunLoop() {
  DepthGuard guard;
  RedrawClock clock;
  do {
    if (EarlierBuild) [[unlikely]] CountInstruction();
    const int32_t start = Tstates;
    const int32_t start_pc = PC;
    OpStartPC = start_pc;
    FetchAndExecute();
    // Recorded before the pass lets window events in, from its own copy: a Step pressed there runs
    // a nested pass that sets OpStartPC anew and records its instruction after this one.
    LastPCs.Push(start_pc);
    if (R > 0xFF) R &= 0xFF;   // a test, not a store, on most passes
    ServeRequests();
    const int32_t dt = Tstates - start;
    SoundTimer(dt);
    FrameT += dt;
    CursorInterrupt();
    if ((Ports[0x59] & 0x1F) != 0x1F && IFF1 == 1) [[unlikely]] IntReq = 1;
    if (FrameT > kFrameTstates) [[unlikely]] FrameEnd(clock);
    if (Tstates > kFrameTstates) [[unlikely]] Tstates -= kFrameTstates;
    if (AtBreakpoint()) [[unlikely]] {
      Running = 0;
      hooks::RedrawMonitor();
    }
  } while (Running == 1 && !QuitRequested);
  Controls::CPUmon::StopButtonRed = true;
  hooks::RedrawMonitor();
}

}  // namespace core
