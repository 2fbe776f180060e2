// The run loop: whole instructions per pass, requests and interrupts, the TVC's interrupt
// sources, the frame end, the breakpoint, the history, and the entry rules of Run, Stop and Step.
#include <chrono>
#include <string>
#include <vector>

#include "cpu_fixture.h"
#include "machine/flags.h"
#include "machine/run_loop.h"
#include "sound/sound_cells.h"

namespace tvc_test {

namespace {

constexpr int kStart = 0x1000;

class RunLoop : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    z80::PC = kStart;
    z80::SP = 0xF000;
    hooks::installed.Redraw = [this] { ++redraws_; };
    hooks::installed.RedrawMonitor = [this] { ++monitor_redraws_; };
  }

  int redraws_ = 0;
  int monitor_redraws_ = 0;
};

TEST_F(RunLoop, StepRunsOneWholePrefixedInstructionAndReturns) {
  z80::IX = 0x8000;
  z80::Mem[0x8002] = 0x81;
  Load(kStart, {0xDD, 0xCB, 0x02, 0x06, 0x00});   // RLC (IX+2), then a NOP
  core::Running = 1;
  EXPECT_EQ(StepOnce(), 23);
  EXPECT_EQ(z80::PC, kStart + 4);
  EXPECT_EQ(z80::Mem[0x8002], 0x03);
  EXPECT_EQ(core::Running, 0);
  EXPECT_EQ(core::LastPCs[9], kStart);
  EXPECT_TRUE(Controls::CPUmon::StopButtonRed);
  EXPECT_EQ(monitor_redraws_, 1);
  EXPECT_EQ(redraws_, 1) << "Step redraws the screen";
  EXPECT_EQ(core::RunLoopDepth(), 0);
}

TEST_F(RunLoop, HistoryKeepsTheLastTenInstructionStarts) {
  Load(kStart, {0x00, 0x3E, 0x01, 0xDD, 0x21, 0x00, 0x00, 0x00});
  for (int i = 0; i < 4; ++i) StepOnce();
  EXPECT_EQ(core::LastPCs[6], kStart);
  EXPECT_EQ(core::LastPCs[7], kStart + 1);
  EXPECT_EQ(core::LastPCs[8], kStart + 3);
  EXPECT_EQ(core::LastPCs[9], kStart + 7);
}

TEST_F(RunLoop, AddressBreakpointStopsBeforeTheInstruction) {
  Load(kStart, {0x00, 0x00, 0x3C, 0xFD, 0xF3});   // NOP, NOP, INC A, stop trap
  z80::A = 0;
  core::DebugMode = 1;
  Controls::CPUmon::Check2 = true;
  Controls::CPUmon::Text5 = std::to_string(kStart + 2);
  core::Run();
  EXPECT_EQ(z80::PC, kStart + 2);
  EXPECT_EQ(z80::A, 0);
  EXPECT_EQ(monitor_redraws_, 2) << "once at the break, once at the loop's end";

  // The break is tested only while Debug is set.
  z80::PC = kStart;
  core::DebugMode = 0;
  core::Run();
  EXPECT_EQ(z80::A, 1);
  EXPECT_EQ(z80::PC, kStart + 5);
}

TEST_F(RunLoop, HaltWaitsOnItsByteAndAnInterruptPushesTheAddressAfterIt) {
  Load(kStart, {0x76});
  z80::R = 0;
  EXPECT_EQ(StepOnce(), 4);
  EXPECT_EQ(StepOnce(), 4);
  EXPECT_EQ(z80::PC, kStart);
  EXPECT_EQ(z80::Halted, 1);
  EXPECT_EQ(z80::R, 2);

  z80::IFF1 = z80::IFF2 = 1;
  z80::IntReq = 1;
  EXPECT_EQ(StepOnce(), 4 + 11);
  EXPECT_EQ(z80::PC, 0x38);
  EXPECT_EQ(z80::Halted, 0);
  EXPECT_EQ(z80::Mem[0xEFFF], 0x10);
  EXPECT_EQ(z80::Mem[0xEFFE], 0x01);   // 0x1001, past the HALT byte
  EXPECT_EQ(z80::IFF1, 0);
  EXPECT_EQ(z80::IFF2, 0);
  EXPECT_EQ(z80::IntReq, 1) << "taking the interrupt does not acknowledge it";
}

TEST_F(RunLoop, EiTakesEffectAtOnce) {
  Load(kStart, {0xFB, 0x00});
  z80::IntReq = 1;
  StepOnce();
  EXPECT_EQ(z80::PC, 0x38);
  EXPECT_EQ(z80::Mem[0xEFFE], 0x01);   // the interrupt came before the NOP after EI
}

TEST_F(RunLoop, NmiIsTakenOnceAndResetClearsTheRequests) {
  Load(0x66, {0x00, 0x00});
  Load(kStart, {0x00});
  z80::IFF1 = 1;
  z80::NmiReq = 1;
  EXPECT_EQ(StepOnce(), 4 + 11);
  EXPECT_EQ(z80::PC, 0x66);
  EXPECT_EQ(z80::NmiReq, 0);
  EXPECT_EQ(z80::IFF1, 0);
  EXPECT_EQ(z80::IFF2, 1);
  StepOnce();
  EXPECT_EQ(z80::PC, 0x67);

  z80::PC = kStart;
  z80::ResetReq = z80::NmiReq = 1;
  EXPECT_EQ(StepOnce(), 4 + 3);
  EXPECT_EQ(z80::PC, 0);
  EXPECT_EQ(z80::ResetReq + z80::NmiReq + z80::IntReq, 0);
}

TEST_F(RunLoop, InterruptInMode0Or2StopsTheLoopWithItsMessage) {
  Load(kStart, {0x18, 0xFE});   // JR to itself
  z80::IM = 2;
  z80::IFF1 = z80::IFF2 = 1;
  z80::IntReq = 1;
  core::Run();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "IM MODE 0 or 2 not allowed!");
  EXPECT_EQ(messages_[0].title, "");
  EXPECT_EQ(core::Running, 0);
  EXPECT_EQ(z80::IFF1, 0);
  EXPECT_EQ(z80::PC, kStart);
}

TEST_F(RunLoop, AnImpossiblePrefixEndsTheProgram) {
  Load(kStart, {0x00});
  z80::Prefix = 0x1234;
  EXPECT_THROW(core::Step(), hooks::ProgramEnded);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "4660=Unknown prefix");
  EXPECT_EQ(messages_[0].title, "CPU ERROR!");
  EXPECT_EQ(core::RunLoopDepth(), 0);
  z80::Prefix = 0;
}

TEST_F(RunLoop, FrameEndsOnlyPastTheFrameLength) {
  Load(kStart, {0x00, 0x00});
  z80::FrameT = 62496;
  StepOnce();
  EXPECT_EQ(z80::FrameT, 62500);
  EXPECT_EQ(HW::TotalT, 0);

  z80::FrameT = 62497;
  StepOnce();
  EXPECT_EQ(z80::FrameT, 1);
  EXPECT_EQ(core::CursorIrqT, 1);
  EXPECT_EQ(HW::TotalT, 62500);
  EXPECT_EQ(redraws_, 3) << "the frame end's redraw and the two Step redraws";
}

TEST_F(RunLoop, TstatesWrapApartFromTheFramePosition) {
  Load(kStart, {0x00});
  z80::Tstates = 62499;
  z80::FrameT = 100;
  StepOnce();
  EXPECT_EQ(z80::Tstates, 3);
  EXPECT_EQ(z80::FrameT, 104);
}

// Under the pacing, with a stand-in audio output that answers each wait round with a request.
class PacedRunLoop : public RunLoop {
 protected:
  void SetUp() override {
    RunLoop::SetUp();
    SFX::Paced = true;
    SFX::NeedData = 1;
    SoundFX::SndFrame = 0;
    Load(kStart, {0x18, 0xFE});   // JR to itself
  }
  void TearDown() override {
    SFX::Paced = false;
    Controls::TScreen::xS6 = false;
    RunLoop::TearDown();
  }

  // Runs the real loop for the given number of frames. The output asks for the next block as soon as
  // the last one was taken, at the next yield or frame end, and notes the frame that took it.
  void RunFrames(int64_t frames) {
    auto ask = [this](int64_t frame) {
      if (SFX::NeedData != 0) return;
      SFX::NeedData = 1;
      blocks_taken_at_.push_back(frame);
    };
    hooks::installed.Yield = [ask, frames] {
      ask(HW::TotalT / core::kFrameTstates);
      if (HW::TotalT >= frames * core::kFrameTstates) core::Stop();
    };
    hooks::installed.Redraw = [this, ask] {
      ask(HW::TotalT / core::kFrameTstates - 1);   // this frame end has already been counted
      ++redraws_;
      redraw_times_.push_back(std::chrono::steady_clock::now());
    };
    run_start_ = std::chrono::steady_clock::now();
    core::Run();
  }

  std::chrono::steady_clock::time_point run_start_;
  std::vector<int64_t> blocks_taken_at_;
  std::vector<std::chrono::steady_clock::time_point> redraw_times_;
};

TEST_F(PacedRunLoop, FifthFrameOfASoundBlockSynchronises) {
  RunFrames(11);
  EXPECT_EQ(blocks_taken_at_, (std::vector<int64_t>{5, 10}));
  EXPECT_EQ(SoundFX::SndFrame, 1);
}

TEST_F(PacedRunLoop, EveryFrameIsRedrawnInItsOwnTwentyMilliseconds) {
  RunFrames(10);
  ASSERT_EQ(redraws_, 10);
  // However fast the machine, frame k is not shown before its slot, counted from the run's start (not
  // from where an earlier run left the slots): 20 ms per frame, a block 99 ms.
  for (size_t k = 1; k < redraw_times_.size(); ++k)
    EXPECT_GE(redraw_times_[k] - run_start_, std::chrono::milliseconds(20 * k - k / 5)) << "frame " << k;
}

TEST_F(PacedRunLoop, MaxRunsUnpacedAndKeepsTheRedrawLimit) {
  Controls::TScreen::xS6 = true;
  const auto start = std::chrono::steady_clock::now();
  RunFrames(40);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(blocks_taken_at_.empty());   // "Max" never takes the output's request
  EXPECT_LE(redraws_, 2 + ms / 20) << ms << " ms";
}

TEST_F(RunLoop, RedrawsAtMostOncePerTwentyMillisecondsEachFollowedByAYield) {
  constexpr int64_t kFrames = 40;
  Load(kStart, {0x18, 0xFE});   // JR to itself
  int yields = 0;
  int64_t frames = 0;
  hooks::installed.Yield = [&] {
    ++yields;
    EXPECT_EQ(yields, redraws_);
    if (HW::TotalT >= kFrames * 62500) {
      frames = HW::TotalT / 62500;
      core::Stop();
    }
  };
  const auto start = std::chrono::steady_clock::now();
  core::Run();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(frames, kFrames);
  EXPECT_LE(redraws_, 2 + ms / 20) << frames << " frames in " << ms << " ms";
}

struct SoundTimerRow {
  const char* name;
  uint8_t port4, port5;
  bool int_enabled;
  int reload;
  bool raises;
};

TEST_F(RunLoop, SoundTimerPeriodAndItsGates) {
  const SoundTimerRow rows[] = {
      {"full period", 0x00, 0x20, true, 65536, true},
      {"shorter period", 0x10, 0x21, true, (4096 - 256 - 16) * 16, true},
      {"interrupt bit clear", 0x00, 0x00, true, 65536, false},
      {"Int enabled unchecked", 0x00, 0x20, false, 65536, false},
  };
  Load(kStart, {0x00});
  for (const SoundTimerRow& row : rows) {
    SCOPED_TRACE(row.name);
    z80::PC = kStart;
    z80::Ports[4] = row.port4;
    z80::Ports[5] = row.port5;
    z80::Ports[0x59] = 0xBF;
    Controls::TVCmon::Check3 = row.int_enabled;
    HW::SoundCounter = 5;
    StepOnce();
    EXPECT_EQ(HW::SoundCounter, 1);   // not yet
    StepOnce();
    EXPECT_EQ(HW::SoundCounter, row.reload) << "the overshoot is not carried";
    EXPECT_EQ((z80::Ports[0x59] & 0x10) == 0, row.raises);
  }
}

TEST_F(RunLoop, TvcInterruptRequestFollowsTheStatusLatchWhileEnabled) {
  Load(kStart, {0x00, 0x00});
  z80::Ports[0x59] = 0xAF;   // bit 4 clear: a request pending
  StepOnce();
  EXPECT_EQ(z80::IntReq, 0) << "not while IFF1 is 0";
  z80::IFF1 = 1;
  StepOnce();
  EXPECT_EQ(z80::IntReq, 1);
}

TEST_F(RunLoop, CursorInterruptFiresOnlyWithACursorMode) {
  struct Row {
    int r10;
    bool fires;
  };
  Load(kStart, {0x00});
  for (const Row row : {Row{0x00, true}, Row{0x20, false}}) {
    SCOPED_TRACE(row.r10);
    z80::PC = kStart;
    HW::CRTCReg[6] = 50;
    HW::CRTCReg[10] = row.r10;
    HW::CRTCReg[14] = HW::CRTCReg[15] = 0;
    z80::Ports[0x59] = 0xBF;
    z80::FrameT = 5336;   // + 4 reaches the cursor position 392 lines of 13.6 T in
    core::CursorIrqT = 0;
    StepOnce();
    EXPECT_EQ((z80::Ports[0x59] & 0x10) == 0, row.fires);
    EXPECT_EQ(core::CursorIrqT, row.fires ? 5340 : 0);
  }
}

// One NOP brings FrameT to `frame_t`; the cursor at character (R14 And 15) * 256 + R15 is
// reached when FrameT * 100 / 1360 - (cursor + 392) is 0 or 1.
struct CursorRow {
  const char* name;
  int r6, r10, r14, r15;
  int frame_t;       // after the NOP
  int cursor_irq_t;  // before it
  bool fires;
};

TEST_F(RunLoop, CursorInterruptWindowAndBounds) {
  const CursorRow rows[] = {
      {"one step before the window", 50, 0, 0, 0, 5331, 0, false},
      {"first step of the window", 50, 0, 0, 0, 5332, 0, true},
      {"last step of the window", 50, 0, 0, 0, 5358, 0, true},
      {"one step past the window", 50, 0, 0, 0, 5359, 0, false},
      {"five steps past the cursor", 50, 0, 0, 0, 5445, 0, false},
      {"cursor from R14 low bits and R15", 50, 0, 0xF1, 0x23, 9289, 0, true},
      {"same position, cursor one further", 50, 0, 0xF1, 0x24, 9289, 0, false},
      {"just inside R6 lines", 4, 0, 0, 7, 5439, 0, true},
      {"at R6 lines", 4, 0, 0, 7, 5440, 0, false},
      {"beyond R6 lines", 3, 0, 0, 0, 5340, 0, false},
      {"cursor mode 3", 50, 3, 0, 0, 5340, 0, true},
      {"cursor mode 4", 50, 4, 0, 0, 5340, 0, false},
      {"already fired here", 50, 0, 0, 0, 5340, 5340, false},
      {"fired just before", 50, 0, 0, 0, 5340, 5339, true},
      {"remembered beyond here", 50, 0, 0, 0, 5340, 5400, false},
  };
  Load(kStart, {0x00});
  for (const CursorRow& row : rows) {
    SCOPED_TRACE(row.name);
    z80::PC = kStart;
    HW::CRTCReg[6] = row.r6;
    HW::CRTCReg[10] = row.r10;
    HW::CRTCReg[14] = row.r14;
    HW::CRTCReg[15] = row.r15;
    z80::Ports[0x59] = 0xBF;
    z80::FrameT = row.frame_t - 4;
    core::CursorIrqT = row.cursor_irq_t;
    StepOnce();
    ASSERT_EQ(z80::FrameT, row.frame_t);
    EXPECT_EQ((z80::Ports[0x59] & 0x10) == 0, row.fires);
    EXPECT_EQ(core::CursorIrqT, row.fires ? row.frame_t : row.cursor_irq_t);
  }
}

TEST_F(RunLoop, AnyOfTheFiveRequestLinesRaisesTheInterrupt) {
  struct Row {
    int latch;
    bool raises;
  };
  const Row rows[] = {
      {0xBF, false}, {0xFF, false}, {0x1F, false}, {0xAF, true},
      {0xBE, true},  {0xBD, true},  {0xBB, true},  {0xB7, true}, {0xA0, true},
  };
  Load(kStart, {0x00});
  for (const Row row : rows) {
    SCOPED_TRACE(row.latch);
    z80::PC = kStart;
    z80::IntReq = 0;
    z80::IFF1 = 1;
    z80::IM = 1;
    z80::Ports[0x59] = row.latch;
    StepOnce();
    EXPECT_EQ(z80::IntReq, row.raises ? 1 : 0);
    z80::IFF1 = 0;
  }
}

TEST_F(RunLoop, NmiOrResetLeavesHaltAndAnNmiPassTakesNoInterrupt) {
  Load(kStart, {0x76});
  Load(0x66, {0x00});
  z80::Halted = 1;
  z80::NmiReq = 1;
  EXPECT_EQ(StepOnce(), 4 + 11);
  EXPECT_EQ(z80::PC, 0x66);
  EXPECT_EQ(z80::Halted, 0);
  EXPECT_EQ(z80::Mem[0xEFFF], 0x10);
  EXPECT_EQ(z80::Mem[0xEFFE], 0x01) << "the NMI returns past the HALT byte";

  z80::PC = kStart;
  z80::SP = 0xF000;
  z80::Halted = 1;
  z80::ResetReq = 1;
  EXPECT_EQ(StepOnce(), 4 + 3);
  EXPECT_EQ(z80::PC, 0);
  EXPECT_EQ(z80::Halted, 0);

  // An NMI and a pending maskable interrupt in one pass: only the NMI is entered.
  Load(kStart, {0x00});
  z80::Ports[2] = 0xB0;
  z80::RebuildPageTable();
  z80::PC = kStart;
  z80::SP = 0xF000;
  z80::IM = 1;
  z80::IFF1 = z80::IFF2 = 1;
  z80::IntReq = 1;
  z80::NmiReq = 1;
  EXPECT_EQ(StepOnce(), 4 + 11);
  EXPECT_EQ(z80::PC, 0x66);
  EXPECT_EQ(z80::SP, 0xEFFE) << "one entry pushed";
  EXPECT_EQ(z80::Mem[0xEFFE], 0x01);
  EXPECT_EQ(z80::IFF2, 1) << "IFF1 before the NMI";
}

TEST_F(RunLoop, RunWhileRunningOnlySetsItsCellsAndStepNestedEndsTheRunningLoop) {
  Load(kStart, {0x18, 0xFE});   // JR to itself
  std::vector<int> depths;
  int calls = 0;
  hooks::installed.Yield = [&] {
    ++calls;
    if (calls == 1) {
      HW::TotalT = 99;
      core::Run();   // already running: no second loop
      depths.push_back(core::RunLoopDepth());
      EXPECT_EQ(HW::TotalT, 0);
      EXPECT_EQ(core::Running, 1);
    } else if (calls == 2) {
      core::Step();   // one nested pass; the running loop ends after its own
      depths.push_back(core::RunLoopDepth());
    }
  };
  hooks::installed.Redraw = [&] { ++redraws_; };
  core::Run();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(depths, (std::vector<int>{1, 1}));
  EXPECT_EQ(core::Running, 0);
  EXPECT_EQ(core::RunLoopDepth(), 0);
  EXPECT_TRUE(Controls::CPUmon::StopButtonRed);
}

// Step pressed while the frame end lets window events in: both instructions are in the history,
// in the order they ran.
TEST_F(RunLoop, StepNestedAtAFrameEndKeepsBothInstructionsInTheHistory) {
  Load(kStart, {0x00, 0x00, 0x00});
  z80::FrameT = 62497;   // the first NOP ends the frame
  int yields = 0;
  hooks::installed.Yield = [&] {
    if (++yields == 1) core::Step();
  };
  core::Run();
  EXPECT_EQ(z80::PC, kStart + 2);
  EXPECT_EQ(core::LastPCs[8], kStart);
  EXPECT_EQ(core::LastPCs[9], kStart + 1);
}

TEST_F(RunLoop, QuitUnwindsTheLoop) {
  Load(kStart, {0x18, 0xFE});
  hooks::installed.Yield = [] { core::QuitRequested = true; };
  core::Run();
  EXPECT_EQ(core::RunLoopDepth(), 0);
  core::QuitRequested = false;
}

// A fixture ROM: IM 1, the sound timer as interrupt source, EI and HALT; the handler counts,
// acknowledges with OUT (7) and stops the machine with the trap after ten interrupts.
TEST_F(RunLoop, FixtureRomRunsThroughFramesOnItsInterrupts) {
  std::vector<uint8_t> rom(0x2000, 0x00);
  const std::vector<int> main_program = {
      0x31, 0x00, 0x80,   // 0000 LD SP,8000 (page 1 is RAM)
      0xED, 0x56,         // 0003 IM 1
      0x3E, 0x20,         // 0005 LD A,20h
      0xD3, 0x05,         // 0007 OUT (05),A: sound timer interrupt, period 65536
      0xAF,               // 0009 XOR A
      0xD3, 0x04,         // 000A OUT (04),A
      0x32, 0x00, 0x40,   // 000C LD (4000),A
      0xDB, 0x5B,         // 000F IN A,(5Bh): restarts the sound timer
      0xFB,               // 0011 EI
      0x76,               // 0012 HALT
      0x18, 0xFD,         // 0013 JR 0012
  };
  const std::vector<int> handler = {
      0xF5,               // 0038 PUSH AF
      0x3A, 0x00, 0x40,   // 0039 LD A,(4000)
      0x3C,               // 003C INC A
      0x32, 0x00, 0x40,   // 003D LD (4000),A
      0xD3, 0x07,         // 0040 OUT (07),A: acknowledge
      0xFE, 0x0A,         // 0042 CP 10
      0x20, 0x02,         // 0044 JR NZ,0048
      0xFD, 0xF3,         // 0046 stop trap
      0xF1,               // 0048 POP AF
      0xFB,               // 0049 EI
      0xC9,               // 004A RET
  };
  std::copy(main_program.begin(), main_program.end(), rom.begin());
  std::copy(handler.begin(), handler.end(), rom.begin() + 0x38);
  WriteFile("TVC12_D4.rom", rom);
  PowerOn();
  hooks::installed.Redraw = [this] { ++redraws_; };
  core::Run();
  EXPECT_EQ(z80::Mem[0x4000], 10);
  EXPECT_EQ(z80::PC, 0x48);
  EXPECT_EQ(z80::IntReq, 0);
  const int64_t elapsed = Clock();
  EXPECT_GE(elapsed, 10 * 65536);
  EXPECT_LT(elapsed, 10 * 65536 + 300);
  EXPECT_EQ(HW::TotalT, 10 * 62500);
  EXPECT_GE(redraws_, 1);
  EXPECT_EQ(core::LastPCs[9], 0x46);
  EXPECT_EQ(beeps_.size(), 1u);
}

}  // namespace

}  // namespace tvc_test
