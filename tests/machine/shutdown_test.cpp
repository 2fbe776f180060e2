// Every end that runs code finishes the recordings that are on: all their data written, the sizes filled in.
// Each end runs in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "machine/shutdown.h"
#include "sound/sound_recording.h"
#include "tools/hw_monitor_fixture.h"
#include "tools/monitor_recording.h"

namespace tvc_test {
namespace {

constexpr int kFrames = 3;
constexpr int kEdges = 4;
constexpr int kEdgeGap = 800;   // T-states: runs of 11 samples
constexpr int kBlocks = 2;

enum class End { Exit, QuickExit };
enum class Recording { HardwareMonitor, SaaWindow };

struct Case {
  const char* name;
  Recording recording;
  End end;
};

class ProgramEnd : public HwMonitorFixture {
 protected:
  // The child: records, then ends the way the case says, the last frame and run still in the file buffers.
  [[noreturn]] static void RecordAndEnd(const Case& c) {
    Shutdown::FinishRecordingsAtEveryEnd();
    if (c.recording == Recording::HardwareMonitor) {
      if (HwMonitor::RecordStart() != HwMonitor::RecordResult::Started) std::_Exit(2);
      SoundFX::SampleBlock frame{};
      for (int f = 0; f < kFrames; ++f) {
        frame.fill(static_cast<int16_t>(1000 * (f + 1)));
        SoundFX::TvcRecording::Append(frame);
      }
      for (int e = 1; e <= kEdges; ++e) {
        z80::Tstates = e * kEdgeGap;
        Tape::TapeOut();
      }
    } else {
      SoundFX::MixRecording::Start();
      SoundFX::WavBlock block;
      for (int b = 0; b < kBlocks; ++b) {
        block.fill(static_cast<uint8_t>(100 + b));
        SoundFX::MixRecording::Append(block);
      }
    }
    if (c.end == End::Exit) std::exit(1);
    std::quick_exit(1);
  }
};

TEST_F(ProgramEnd, EveryEndFinishesTheRecordingsThatAreOn) {
  const Case cases[] = {
      {"exit, hardware monitor", Recording::HardwareMonitor, End::Exit},
      {"quick_exit, hardware monitor", Recording::HardwareMonitor, End::QuickExit},
      {"exit, SAA1099 window", Recording::SaaWindow, End::Exit},
      {"quick_exit, SAA1099 window", Recording::SaaWindow, End::QuickExit},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(RecordAndEnd(c), ::testing::ExitedWithCode(1), "") << c.name;
    if (c.recording == Recording::HardwareMonitor) {
      ExpectFinished(SoundFX::kRecordFile, 44);
      const auto sound = ReadFile(SoundFX::kRecordFile);
      ASSERT_EQ(sound.size(), 44u + kFrames * 882) << c.name;
      EXPECT_EQ(sound[sound.size() - 2] | sound.back() << 8, 1000 * kFrames) << c.name;
      ExpectFinished(Tape::kSaveFile, 44);
      const auto tape = ReadFile(Tape::kSaveFile);
      // The first edge's run counts from T-state 0, as the later ones from the edge before.
      ASSERT_EQ(tape.size(), 44u + kEdges * (kEdgeGap / 80 + 1)) << c.name;
      EXPECT_EQ(tape.back(), kEdges % 2 == 0 ? Tape::kHighLevel : Tape::kLowLevel) << c.name;
    } else {
      ExpectFinished(SoundFX::kRecordFile, 44);
      const auto sound = ReadFile(SoundFX::kRecordFile);
      ASSERT_EQ(sound.size(), 44u + kBlocks * 4410) << c.name;
      EXPECT_EQ(sound.back(), 100 + kBlocks - 1) << c.name;
    }
  }
}

}  // namespace
}  // namespace tvc_test
